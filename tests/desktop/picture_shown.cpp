// Tells the desktop tests whether the screen shows a window as the window
// itself holds its picture: under a compositing window manager the screen is
// what the window manager last put together from the windows' pictures, and
// may keep an old one. Compares the window's own picture (its contents, read
// from the window) with the screen's pixels where it stands, and prints how
// many pixels differ and a digest of the window's own picture (which tells
// one picture from another). Exits 0 when no pixel differs, 1 when some do, 2
// without a display, with wrong arguments, or when the window cannot be read.
// Usage: desktop_picture_shown WINDOW (its id in decimal).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

Reply<xcb_get_image_reply_t> Picture(xcb_connection_t* x, xcb_drawable_t drawable, int16_t left, int16_t top,
                                     uint16_t width, uint16_t height)
{
    return Reply<xcb_get_image_reply_t>(xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, left, top, width, height, 0x00ffffff), nullptr));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 10));
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Both pictures are read while no other client draws.
    xcb_grab_server(x);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> place(
        geometry ? xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, root, 0, 0), nullptr)
                 : nullptr);
    Reply<xcb_get_image_reply_t> own, screen;
    if (place) {
        own = Picture(x, window, 0, 0, geometry->width, geometry->height);
        screen = Picture(x, root, place->dst_x, place->dst_y, geometry->width, geometry->height);
    }
    xcb_ungrab_server(x);
    xcb_flush(x);
    if (!own || !screen || own->depth != screen->depth ||
        xcb_get_image_data_length(own.get()) != xcb_get_image_data_length(screen.get()))
        return 2;
    // 32 bits a pixel, the top byte unused.
    const auto* a = reinterpret_cast<const uint32_t*>(xcb_get_image_data(own.get()));
    const auto* b = reinterpret_cast<const uint32_t*>(xcb_get_image_data(screen.get()));
    const int pixels = xcb_get_image_data_length(own.get()) / 4;
    int differing = 0;
    // FNV-1a over the window's pixels.
    uint64_t digest = 14695981039346656037ull;
    for (int n = 0; n < pixels; ++n) {
        differing += ((a[n] ^ b[n]) & 0x00ffffffu) != 0;
        digest = (digest ^ (a[n] & 0x00ffffffu)) * 1099511628211ull;
    }
    std::printf("%d %016llx\n", differing, static_cast<unsigned long long>(digest));
    xcb_disconnect(x);
    return differing == 0 ? 0 : 1;
}
