// zintaro_icon_pixels OUTPUT.cpp PICTURE.png...
//
// A build tool: decodes the window icon's PNG sizes once, at build time, and
// writes their pixels into a C++ source, so that the program hands the
// desktop its icon without decoding a PNG at every start. The pixels are
// stored premultiplied, as the toolkit keeps any picture with an alpha
// channel: the program wraps them in a QImage as they are, without a copy
// or a conversion, and the desktop receives exactly what it received when
// the program read the PNGs itself.

#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zintaro_icon_pixels OUTPUT.cpp PICTURE.png...\n");
        return 2;
    }
    std::string out = "// Written by zintaro_icon_pixels from the window icon's PNG sizes; do not edit.\n"
                      "#include \"resources/windowiconpixels.h\"\n\n"
                      "namespace resources {\nnamespace {\n\n";
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "zintaro_icon_pixels: %s is not a square PNG\n", argv[i]);
            return 1;
        }
        const int size = image.width();
        sizes.push_back(size);
        out += "const std::uint32_t pixels" + std::to_string(size) + "[] = {";
        char word[16];
        for (int y = 0; y < size; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            out += "\n   ";
            for (int x = 0; x < size; ++x) {
                std::snprintf(word, sizeof word, " 0x%08xu,", static_cast<unsigned>(line[x]));
                out += word;
            }
        }
        out += "\n};\n\n";
    }
    out += "constexpr IconPicture pictures[] = {";
    for (int size : sizes)
        out += "\n    {" + std::to_string(size) + ", pixels" + std::to_string(size) + "},";
    out += "\n};\n\n} // namespace\n\nstd::span<const IconPicture> windowIconPictures()\n{\n"
           "    return pictures;\n}\n\n} // namespace resources\n";

    std::FILE *file = std::fopen(argv[1], "w");
    if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "zintaro_icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
