// Starts a program and tells how long it took until a window of the given title was mapped, in milliseconds
// from just before the start. It listens to the root's substructure, which also reports override-redirect
// windows, so it needs no window manager and never polls.
//
//   tavimore-map-watch TITLE TIMEOUT_MS -- PROGRAM [ARGUMENTS…]
//   prints "mapped <ms>" and exits 0; exits 1 on a time-out, 2 when the program ended first, 3 on bad use.

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return std::string(
        static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
}

// Ends the program and waits for it, so the next run starts on a quiet desktop and a free bus name.
int finish(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
        return status;
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s TITLE TIMEOUT_MS -- PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 3;
    }
    const std::string title = argv[1];
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[2]));

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 3;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the clock starts.
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)), &std::free);
        error) {
        std::fprintf(stderr, "%s: cannot watch the root window\n", argv[0]);
        return 3;
    }

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, argv[4], nullptr, nullptr, argv + 4, environ)) {
        std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], argv[4], std::strerror(error));
        return 3;
    }

    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (!mapped)
                continue;
            const Clock::time_point at = Clock::now();
            std::string name = property(c, window, netName, utf8);
            if (name.empty())
                name = property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (name == title) {
                std::printf("mapped %.1f\n", std::chrono::duration<double, std::milli>(at - start).count());
                std::fflush(stdout);
                finish(child);
                xcb_disconnect(c);
                return 0;
            }
        }
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "%s: lost the display\n", argv[0]);
            finish(child);
            return 3;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s: %s ended (status %d) without mapping a window titled \"%s\"\n", argv[0], argv[4],
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), title.c_str());
            xcb_disconnect(c);
            return 2;
        }
        const auto left = timeout - (Clock::now() - start);
        if (left <= Clock::duration::zero()) {
            std::fprintf(stderr, "%s: no window titled \"%s\" was mapped within %lld ms\n", argv[0], title.c_str(),
                static_cast<long long>(timeout.count()));
            finish(child);
            xcb_disconnect(c);
            return 1;
        }
        // Wake for the display, or every 10 ms to see whether the program has ended.
        if (poll(&fd, 1, 10) < 0 && errno != EINTR)
            return 3;
    }
}
