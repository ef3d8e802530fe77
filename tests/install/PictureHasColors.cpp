// Tells whether a picture file shows each of the given colours, so that a script can tell a drawn picture from a
// blank one.
// usage: picture-has-colors FILE RRGGBB...
#include <QColor>
#include <QImage>

#include <cstdio>
#include <map>

namespace
{
/// Fewer pixels than this of a colour are taken for stray ones.
constexpr int kLeastPixels = 100;
} // namespace

int main(int argc, char** argv)
{
    const QImage picture(argc > 1 ? argv[1] : "");
    if (picture.isNull())
    {
        std::fprintf(stderr, "usage: picture-has-colors FILE RRGGBB...\n");
        return 2;
    }

    std::map<QRgb, int> pixels;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++pixels[picture.pixel(x, y) | 0xFF000000];

    int missing = 0;
    for (int i = 2; i < argc; ++i)
        if (const QColor color('#' + QString(argv[i])); !color.isValid() || pixels[color.rgb()] < kLeastPixels)
        {
            std::fprintf(stderr, "%s has too few pixels of #%s\n", argv[1], argv[i]);
            ++missing;
        }
    return missing == 0 ? 0 : 1;
}
