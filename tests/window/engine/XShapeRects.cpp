// x_shape_rects WINDOW: prints the bounding shape of an X window (its id in decimal or hex),
// one "x y width height" line per rectangle as the server holds them, or "unshaped" when
// the window has no shape of its own. Exits 1 when the window cannot be read.

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool failed = false;

int NoteError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: x_shape_rects WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_shape_rects: no display\n");
        return 1;
    }
    XSetErrorHandler(NoteError);
    const ::Window window = ::Window(std::strtoul(argv[1], nullptr, 0));
    int eventBase = 0, errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "x_shape_rects: the server has no shape extension\n");
        return 1;
    }
    Bool boundingShaped = False, clipShaped = False;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0;
    XShapeQueryExtents(display, window, &boundingShaped, &x, &y, &w, &h, &clipShaped, &x, &y, &w,
                       &h);
    int count = 0, ordering = 0;
    XRectangle* rects = boundingShaped
                            ? XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering)
                            : nullptr;
    XSync(display, False);
    if (failed) {
        std::fprintf(stderr, "x_shape_rects: cannot read window %s\n", argv[1]);
        return 1;
    }
    if (!boundingShaped) std::printf("unshaped\n");
    for (int i = 0; i < count; ++i)
        std::printf("%d %d %u %u\n", rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects != nullptr) XFree(rects);
    XCloseDisplay(display);
    return 0;
}
