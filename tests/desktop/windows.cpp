// Tells the desktop tests which windows a program shows, in one look: every
// window of the process PID (its _NET_WM_PID) that is viewable and has a
// name, in the order xdotool's search finds them (each window's children in
// the X server's order, all of them before their own children), one a line:
//   ID LEFT TOP WIDTH HEIGHT EXTENTS NAME
// ID in decimal, LEFT TOP the window's outer corner on the screen, WIDTH
// HEIGHT its size (xwininfo's figures), EXTENTS the frame margins the window
// manager states (left,right,top,bottom) or "-" while it states none, NAME
// its title (_NET_WM_NAME, else WM_NAME). The tests look many times a second
// at a tree of hundreds of windows: the requests of each level of the tree go
// out together, and one program does what took a dozen. Exits 2 without a
// display or with wrong arguments.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

xcb_atom_t Intern(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// A window gone while looked at gives no reply: it is left out.
struct Seen {
    std::vector<xcb_window_t> children;
    bool viewable = false;
    bool owned = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const uint32_t pid = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t wmPid = Intern(x, "_NET_WM_PID"), netName = Intern(x, "_NET_WM_NAME"),
                     utf8 = Intern(x, "UTF8_STRING"), extents = Intern(x, "_NET_FRAME_EXTENTS");

    // The tree, level by level: each level's requests sent together.
    std::map<xcb_window_t, Seen> seen;
    std::vector<xcb_window_t> level{root};
    while (!level.empty()) {
        std::vector<xcb_query_tree_cookie_t> trees;
        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        std::vector<xcb_get_property_cookie_t> owners;
        for (xcb_window_t window : level) {
            trees.push_back(xcb_query_tree(x, window));
            attributes.push_back(xcb_get_window_attributes(x, window));
            owners.push_back(xcb_get_property(x, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1));
        }
        std::vector<xcb_window_t> next;
        for (size_t n = 0; n < level.size(); ++n) {
            Seen& window = seen[level[n]];
            if (auto* reply = xcb_query_tree_reply(x, trees[n], nullptr)) {
                const xcb_window_t* children = xcb_query_tree_children(reply);
                window.children.assign(children, children + xcb_query_tree_children_length(reply));
                next.insert(next.end(), window.children.begin(), window.children.end());
                std::free(reply);
            }
            if (auto* reply = xcb_get_window_attributes_reply(x, attributes[n], nullptr)) {
                window.viewable = reply->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(reply);
            }
            if (auto* reply = xcb_get_property_reply(x, owners[n], nullptr)) {
                window.owned = reply->format == 32 && xcb_get_property_value_length(reply) >= 4 &&
                               *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == pid;
                std::free(reply);
            }
        }
        level.swap(next);
    }

    // xdotool's order: a window's matching children, then each child's own.
    std::vector<xcb_window_t> order;
    auto walk = [&](auto&& self, xcb_window_t parent) -> void {
        const Seen& node = seen[parent];
        for (xcb_window_t child : node.children)
            if (seen[child].viewable && seen[child].owned)
                order.push_back(child);
        for (xcb_window_t child : node.children)
            self(self, child);
    };
    walk(walk, root);

    struct Asked {
        xcb_get_property_cookie_t netName, name, extents;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t corner;
    };
    std::vector<Asked> asked;
    for (xcb_window_t window : order)
        asked.push_back({xcb_get_property(x, 0, window, netName, utf8, 0, 1 << 16),
                         xcb_get_property(x, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
                         xcb_get_property(x, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
                         xcb_get_geometry(x, window), xcb_translate_coordinates(x, window, root, 0, 0)});
    auto text = [&](xcb_get_property_cookie_t cookie) {
        std::string value;
        if (auto* reply = xcb_get_property_reply(x, cookie, nullptr)) {
            if (reply->format == 8)
                value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                             static_cast<size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return value;
    };
    for (size_t n = 0; n < order.size(); ++n) {
        std::string name = text(asked[n].netName);
        const std::string oldName = text(asked[n].name);
        if (name.empty())
            name = oldName;
        std::string frame = "-";
        if (auto* reply = xcb_get_property_reply(x, asked[n].extents, nullptr)) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
                const auto* m = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                frame = std::to_string(m[0]) + "," + std::to_string(m[1]) + "," + std::to_string(m[2]) + "," +
                        std::to_string(m[3]);
            }
            std::free(reply);
        }
        auto* geometry = xcb_get_geometry_reply(x, asked[n].geometry, nullptr);
        auto* corner = xcb_translate_coordinates_reply(x, asked[n].corner, nullptr);
        if (geometry && corner && !name.empty())
            // The outer corner, as xwininfo gives it: the border is outside the window's origin.
            std::printf("%u %d %d %u %u %s %s\n", order[n], corner->dst_x - geometry->border_width,
                        corner->dst_y - geometry->border_width, geometry->width, geometry->height, frame.c_str(),
                        name.c_str());
        std::free(geometry);
        std::free(corner);
    }
    xcb_disconnect(x);
    return 0;
}
