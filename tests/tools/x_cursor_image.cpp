// Prints the X server's current cursor image, as the user sees it: its size,
// hot spot and the ARGB value of the pixels asked for on the command line
// ("x,y" each). With -o FILE it also writes the whole image as a PAM file.
//   x_cursor_image [-o cursor.pam] 0,0 7,3 ...

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) {
        std::fprintf(stderr, "x_cursor_image: no display\n");
        return 2;
    }
    int event = 0, error = 0;
    if (!XFixesQueryExtension(display.get(), &event, &error)) {
        std::fprintf(stderr, "x_cursor_image: no XFixes extension\n");
        return 2;
    }
    std::unique_ptr<XFixesCursorImage, int (*)(void*)> image(XFixesGetCursorImage(display.get()), XFree);
    if (!image) {
        std::fprintf(stderr, "x_cursor_image: no cursor image\n");
        return 2;
    }
    const int w = image->width, h = image->height;
    auto argb = [&](int x, int y) { return static_cast<unsigned>(image->pixels[y * w + x] & 0xFFFFFFFFu); };
    std::printf("size %dx%d hot %d,%d\n", w, h, image->xhot, image->yhot);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            std::FILE* out = std::fopen(argv[++i], "wb");
            if (!out)
                return 2;
            std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const unsigned p = argb(x, y);
                    const unsigned char rgba[4] = {static_cast<unsigned char>(p >> 16),
                                                   static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p),
                                                   static_cast<unsigned char>(p >> 24)};
                    std::fwrite(rgba, 1, 4, out);
                }
            std::fclose(out);
            continue;
        }
        int x = 0, y = 0;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= w || y >= h) {
            std::printf("%s outside\n", argv[i]);
            continue;
        }
        std::printf("%d,%d %08x\n", x, y, argb(x, y));
    }
    return 0;
}
