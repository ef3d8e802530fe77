// A drag-and-drop payload as it reaches the hit-test record during a drag move and the drop that follows.
//
// The input is a list of pieces, each a tag byte, a 16-bit little-endian length and that many bytes:
//   0 "DATABASE", 1 "ENTITIES", 2 "BASE_POINT", 3 the text, 4 URLs (one a line),
//   5 "DATABASE" naming the open document's database (no bytes), 6 a format named by the bytes, empty.

#include "FuzzApplication.h"

#include "host/WzHostDocument.h"
#include "input/manager/WzHitTestInfoImpl.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QUrl>

namespace
{
enum class Piece : std::uint8_t
{
    Database,
    Entities,
    BasePoint,
    Text,
    Urls,
    OpenDatabase,
    OtherFormat,
    Count
};

std::unique_ptr<QMimeData> Payload(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeaderSize = 3;
    auto payload = std::make_unique<QMimeData>();
    while (size >= kHeaderSize)
    {
        const auto piece = Piece(data[0] % std::uint8_t(Piece::Count));
        const std::size_t length = std::min<std::size_t>(data[1] | data[2] << 8, size - kHeaderSize);
        const QByteArray bytes = WzFuzz::Bytes(data + kHeaderSize, length);
        data += kHeaderSize + length;
        size -= kHeaderSize + length;

        switch (piece)
        {
        case Piece::Database:
            payload->setData("DATABASE", bytes);
            break;
        case Piece::Entities:
            payload->setData("ENTITIES", bytes);
            break;
        case Piece::BasePoint:
            payload->setData("BASE_POINT", bytes);
            break;
        case Piece::Text:
            payload->setText(QString::fromUtf8(bytes));
            break;
        case Piece::Urls:
            payload->setUrls(QUrl::fromStringList(QString::fromUtf8(bytes).split('\n')));
            break;
        case Piece::OpenDatabase:
            payload->setData("DATABASE",
                             QByteArray::number(reinterpret_cast<quintptr>(WzFuzz::Document().GetWzDatabase())));
            break;
        default:
            payload->setData(QString::fromLatin1(bytes), {});
            break;
        }
    }
    return payload;
}

/// Reads everything that the record took from the payload, so that the sanitizers see each value used.
std::size_t Touch(const CWzHitTestInfoImpl& record)
{
    const OdGePoint3d& base = record.GetDragDropBasePoint();
    return record.GetDragDropEntities().size() + std::size_t(record.GetDragDropPath().getLength()) +
           std::size_t(record.GetDragDropDatabase() != nullptr) + std::size_t(record.GetDragDropAction()) +
           std::size_t(base.x == base.y) + std::size_t(record.GetMousePosition().x);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WzFuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<QMimeData> payload = Payload(data, size);
    CWzHitTestInfoImpl record(nullptr);
    record.SetDocument(&WzFuzz::Document());

    QDragEnterEvent enter({5, 5}, Qt::CopyAction, payload.get(), Qt::LeftButton, {});
    record.Init(&enter);
    QDragMoveEvent move({10, 20}, Qt::CopyAction | Qt::MoveAction, payload.get(), Qt::LeftButton, Qt::ShiftModifier);
    record.Init(&move);
    volatile std::size_t seen = Touch(record);
    QDropEvent drop({10, 20}, Qt::CopyAction, payload.get(), Qt::NoButton, {});
    record.Init(&drop);
    seen = seen + Touch(record);
    record.Uninit();
    return 0;
}
