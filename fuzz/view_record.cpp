// A view record as a host hands it back, read into the view of a window that then draws.
//
// The input changes a record that the view wrote of itself: each byte is added to the byte of the record at its
// place, and the bytes beyond the record's end are appended. The empty input is the record as it was written, so that
// the fuzzer starts from a sound camera and finds its way to the values that break one.

#include "FuzzApplication.h"

#include "host/WzDocumentWindow.h"
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "kernel/WzFiler.h"

#include <QBuffer>

using namespace WzBuild;

namespace
{
constexpr QSize kWindowSize(64, 48);

struct Scene
{
    explicit Scene(CWzHostDocument& document) : window(document, WzRenderer::Painter)
    {
        CWzDatabase& database = document.Database();
        const OdDbObjectId walls = AddLayer(database, "Walls", kBlue);
        document.Add(Line({-40, -40}, {40, 30}).Color(kRed));
        document.Add(Circle({20, 20}, 10).Layer(walls));
        document.Add(Hatch(Rectangle({10, -30}, {30, -10}), "ANSI31"));
        document.Add(Text({-40, 30}, 8, "Room"));
        document.Add(Ray({0, -45}, {1, -44}).Color(kGreen));
        window.ShowOffScreen(kWindowSize);
        window.Grab();
        record = Saved(View());
    }

    /// The window's one view, also when a record has made it the overall view of a sheet.
    CWzView& View() const { return dynamic_cast<CWzView&>(*window.Device().viewAt(0)); }

    static QByteArray Saved(const CWzView& view)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CWzFiler filer(&buffer);
        view.Save(&filer);
        return buffer.data();
    }

    CWzDocumentWindow window;
    /// What the view wrote of itself before any input was read.
    QByteArray record;
};

Scene& TheScene()
{
    static Scene* const scene = new Scene(WzFuzz::Document());
    return *scene;
}

bool Load(CWzView& view, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CWzFiler filer(&buffer);
    return view.Load(&filer, nullptr) == eOk;
}

QByteArray Changed(const QByteArray& record, const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = record;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (i < std::size_t(bytes.size()))
            bytes[int(i)] = char(std::uint8_t(bytes[int(i)]) + data[i]);
        else
            bytes.append(char(data[i]));
    }
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WzFuzz::Start(argc, argv);
    TheScene();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Scene& scene = TheScene();
    if (Load(scene.View(), Changed(scene.record, data, size)))
    {
        scene.window.Grab();
        // A view that drew from the record must also take it back.
        if (!Load(scene.View(), scene.record))
            __builtin_trap();
    }
    return 0;
}
