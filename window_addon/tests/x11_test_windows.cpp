// A small X client for the addon's tests: makes windows on request and
// reports what the window manager shows of them. One command per line on
// standard input, one answer line on standard output:
//   window NAME [utility] [unmapped] [nowait] [usertime] [X Y W H]
//                                                a top-level window -> "ID"; nowait: shown without
//                                                waiting for the window manager to adopt it;
//                                                usertime: its user time kept on a window of its own
//   child NAME PARENT                            a window inside PARENT -> "ID"
//   orphan NAME                                  an unmanaged window in no top-level window -> "ID"
//   framed NAME                                  a window in another client's frame, not yet
//                                                managed -> "ID FRAME"
//   props NAME                                   -> "state A B ... desktop N input I mapped M wmstate S"
//   above NAME OTHER                             -> "yes" when NAME's frame is stacked above OTHER's
//   desktop N                                    switches the workspace -> "ok NS", NS the
//                                                monotonic time at which the root's change was announced
//   root                                         -> the root window's id
//   destroy NAME                                 -> "ok"
//   hide NAME [withdrawn]                        withdraws the window as a client does; withdrawn:
//                                                then marks it as some window managers leave it,
//                                                WM_STATE Withdrawn -> "ok"
//   show NAME                                    shows it again, adopted -> "ok"
//   writes NAME                                  -> how many of NAME's properties changed since the
//                                                last "writes NAME"
//   usertime NAME                                -> NAME's user time, where it keeps it, or "none"
//   adopt NAME ID                                names another client's window: ID, or the window
//                                                holding it that carries WM_STATE -> "ID"
//   raise NAME                                   asks the window manager to raise and focus NAME -> "ok"
//   minimize NAME                                asks the window manager to minimise NAME -> "ok"
//   supported                                    -> the atoms the window manager says it supports
//   focus                                        -> the window that has the input focus, or the
//                                                WM_STATE window holding it
#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* c;
xcb_screen_t* screen;
std::map<std::string, xcb_window_t> windows;
std::map<xcb_window_t, int> propertyWrites;  // since the last "writes"
std::map<xcb_window_t, xcb_window_t> userTimeWindows;

// Every event read is counted here before it is dropped.
void tally(xcb_generic_event_t* event) {
  if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
    ++propertyWrites[reinterpret_cast<xcb_property_notify_event_t*>(event)->window];
  std::free(event);
}

void roundTrip() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

xcb_atom_t atom(const std::string& name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  const xcb_atom_t a = r ? r->atom : 0;
  std::free(r);
  return a;
}

std::string atomName(xcb_atom_t a) {
  xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
  std::string name = r ? std::string(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r)) : "?";
  std::free(r);
  return name;
}

std::vector<uint32_t> property(xcb_window_t w, xcb_atom_t prop) {
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
  std::vector<uint32_t> values;
  if (r && r->format == 32) {
    auto* v = static_cast<uint32_t*>(xcb_get_property_value(r));
    values.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return values;
}

bool windowManagerRunning() { return !property(screen->root, atom("_NET_SUPPORTING_WM_CHECK")).empty(); }

void waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

xcb_window_t make(xcb_window_t parent, int x, int y, int w, int h, bool overrideRedirect) {
  const xcb_window_t id = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel, overrideRedirect ? 1u : 0u};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, id, parent, static_cast<int16_t>(x), static_cast<int16_t>(y),
                    static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  return id;
}

xcb_window_t frameOf(xcb_window_t w) {
  for (;;) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    const xcb_window_t parent = t ? t->parent : 0;
    std::free(t);
    if (parent == 0 || parent == screen->root) return w;
    w = parent;
  }
}

// A client message to the window manager about `window`, as EWMH and ICCCM
// have clients send them: to the root, for whoever redirects its children.
void askWindowManager(xcb_window_t window, xcb_atom_t message, uint32_t first, uint32_t second = 0) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = message;
  e.data.data32[0] = first;
  e.data.data32[1] = second;
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&e));
}

// The window carrying WM_STATE that holds `w` (w itself, or an ancestor, or
// a descendant when w is a frame); w when there is none.
xcb_window_t clientWindowOf(xcb_window_t w) {
  const xcb_atom_t wmState = atom("WM_STATE");
  for (xcb_window_t up = w; up != 0 && up != screen->root;) {
    if (!property(up, wmState).empty()) return up;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, up), nullptr);
    up = t ? t->parent : 0;
    std::free(t);
  }
  std::vector<xcb_window_t> level{w};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<xcb_window_t> next;
    for (xcb_window_t x : level) {
      if (x != w && !property(x, wmState).empty()) return x;
      xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, x), nullptr);
      if (t) next.insert(next.end(), xcb_query_tree_children(t), xcb_query_tree_children(t) + xcb_query_tree_children_length(t));
      std::free(t);
    }
    level = std::move(next);
  }
  return w;
}

// Whether a's frame is stacked above b's.
bool stackedAbove(xcb_window_t a, xcb_window_t b) {
  const xcb_window_t frameA = frameOf(a), frameB = frameOf(b);
  xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
  const xcb_window_t* kids = xcb_query_tree_children(t);
  const int n = xcb_query_tree_children_length(t);
  int at = -1, bt = -1;
  for (int i = 0; i < n; ++i) {
    if (kids[i] == frameA) at = i;
    if (kids[i] == frameB) bt = i;
  }
  std::free(t);
  return at > bt;
}

std::string answer(const std::string& line) {
  std::istringstream in(line);
  std::string command, name;
  in >> command >> name;
  if (command == "window") {
    bool utility = false, unmapped = false, nowait = false, usertime = false;
    int x = 100, y = 100, w = 300, h = 200;
    for (std::string word; in >> word;) {
      if (word == "utility") utility = true;
      else if (word == "unmapped") unmapped = true;
      else if (word == "nowait") nowait = true;
      else if (word == "usertime") usertime = true;
      else { x = std::stoi(word); in >> y >> w >> h; }
    }
    const xcb_window_t id = make(screen->root, x, y, w, h, false);
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &watched);
    if (usertime) {
      // As toolkits do: a small window of its own that only holds the time.
      const xcb_window_t timeWindow = make(id, -1, -1, 1, 1, false);
      const uint32_t start = 1000;
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, timeWindow, atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1,
                          &start);
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                          &timeWindow);
      userTimeWindows[id] = timeWindow;
    }
    // Input hint off, so that a change by the addon shows.
    const uint32_t hints[9] = {1, 0, 1, 0, 0, 0, 0, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    if (utility) {
      const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE_UTILITY");
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
    }
    if (!unmapped && nowait) {
      xcb_map_window(c, id);
    } else if (!unmapped) {
      xcb_map_window(c, id);
      xcb_flush(c);
      if (windowManagerRunning()) waitUntil([&] { return !property(id, atom("WM_STATE")).empty(); });
      // The window manager places a new window where it likes: put it back.
      const uint32_t where[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
      xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, where);
    }
    windows[name] = id;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return std::to_string(id);
  }
  if (command == "child") {
    std::string parent;
    in >> parent;
    const xcb_window_t id = make(windows.at(parent), 10, 10, 50, 50, false);
    xcb_map_window(c, id);
    windows[name] = id;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return std::to_string(id);
  }
  if (command == "framed") {
    // What a window manager makes of a window in the moment it adopts it:
    // the window inside a frame of another client's, not yet marked as
    // managed. The frame stays unmapped, so that the real window manager
    // leaves both alone.
    static xcb_connection_t* manager = xcb_connect(nullptr, nullptr);
    const xcb_window_t frame = xcb_generate_id(manager);
    const uint32_t values[] = {screen->white_pixel};
    xcb_create_window(manager, XCB_COPY_FROM_PARENT, frame, screen->root, 40, 500, 220, 140, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    const xcb_window_t id = make(frame, 5, 20, 200, 100, false);
    xcb_map_window(c, id);
    windows[name] = id;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return std::to_string(id) + " " + std::to_string(frame);
  }
  if (command == "orphan") {
    const xcb_window_t id = make(screen->root, 0, 0, 20, 20, true);
    windows[name] = id;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return std::to_string(id);
  }
  if (command == "props") {
    const xcb_window_t id = windows.at(name);
    std::string out = "state";
    for (uint32_t a : property(id, atom("_NET_WM_STATE"))) out += " " + atomName(a);
    const auto desktop = property(id, atom("_NET_WM_DESKTOP"));
    const auto hints = property(id, XCB_ATOM_WM_HINTS);
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    out += " desktop " + (desktop.empty() ? std::string("none") : std::to_string(desktop[0]));
    out += " input " + (hints.size() > 1 ? std::to_string(hints[1]) : std::string("none"));
    out += " mapped " + std::to_string(a && a->map_state == XCB_MAP_STATE_VIEWABLE);
    const auto wmState = property(id, atom("WM_STATE"));
    out += " wmstate " + (wmState.empty() ? std::string("none") : std::to_string(wmState[0]));
    std::free(a);
    return out;
  }
  if (command == "above") {
    std::string other;
    in >> other;
    return stackedAbove(windows.at(name), windows.at(other)) ? "yes" : "no";
  }
  if (command == "desktop") {
    // Switches come at least 5 ms after the last one was done, as no one
    // switches faster: window managers that write the property twice for
    // one switch do so well within that.
    static auto lastSwitch = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    std::this_thread::sleep_until(lastSwitch + std::chrono::milliseconds(5));
    struct Done {
      ~Done() { lastSwitch = std::chrono::steady_clock::now(); }
    } done;
    const uint32_t n = static_cast<uint32_t>(std::stoul(name));
    const xcb_atom_t current = atom("_NET_CURRENT_DESKTOP");
    timespec at{};
    if (const auto now = property(screen->root, current); !now.empty() && now[0] == n) {
      clock_gettime(CLOCK_MONOTONIC, &at);
      return "ok " + std::to_string(at.tv_sec * 1000000000LL + at.tv_nsec);
    }
    while (xcb_generic_event_t* stale = xcb_poll_for_event(c)) tally(stale);
    askWindowManager(screen->root, current, n);
    xcb_flush(c);
    // Wait for the root's property change itself, and note when its notice
    // arrived: the addon's observer hears of it at that moment too.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      xcb_generic_event_t* event = xcb_poll_for_event(c);
      if (event == nullptr) {
        if (std::chrono::steady_clock::now() > giveUp) return "error the workspace did not change";
        pollfd wake{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&wake, 1, 100);
        continue;
      }
      clock_gettime(CLOCK_MONOTONIC, &at);
      const bool notice = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                          reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == current;
      tally(event);
      if (!notice) continue;
      const auto now = property(screen->root, current);
      if (!now.empty() && now[0] == n) break;
    }
    return "ok " + std::to_string(at.tv_sec * 1000000000LL + at.tv_nsec);
  }
  if (command == "root") return std::to_string(screen->root);
  if (command == "destroy") {
    xcb_destroy_window(c, windows.at(name));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return "ok";
  }
  if (command == "hide") {
    // A client withdraws a window by unmapping it and telling the window
    // manager so (ICCCM 4.1.4).
    const xcb_window_t id = windows.at(name);
    xcb_unmap_window(c, id);
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = screen->root;
    notice.window = id;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&notice));
    xcb_flush(c);
    const xcb_atom_t wmState = atom("WM_STATE");
    if (windowManagerRunning())
      waitUntil([&] { const auto s = property(id, wmState); return s.empty() || s[0] == 0; });
    std::string mark;
    if (in >> mark && mark == "withdrawn") {
      const uint32_t withdrawn[] = {0, XCB_NONE};
      xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, withdrawn);
    }
    roundTrip();
    return "ok";
  }
  if (command == "show") {
    const xcb_window_t id = windows.at(name);
    xcb_map_window(c, id);
    xcb_flush(c);
    const xcb_atom_t wmState = atom("WM_STATE");
    if (windowManagerRunning())
      waitUntil([&] { const auto s = property(id, wmState); return !s.empty() && s[0] == 1; });
    roundTrip();
    return "ok";
  }
  if (command == "writes") {
    const xcb_window_t id = windows.at(name);
    roundTrip();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) tally(event);
    const int count = propertyWrites[id];
    propertyWrites[id] = 0;
    return std::to_string(count);
  }
  if (command == "usertime") {
    const xcb_window_t id = windows.at(name);
    const auto at = userTimeWindows.find(id);
    const auto time = property(at == userTimeWindows.end() ? id : at->second, atom("_NET_WM_USER_TIME"));
    return time.empty() ? "none" : std::to_string(time[0]);
  }
  if (command == "adopt") {
    xcb_window_t id = static_cast<xcb_window_t>(std::stoul(name));
    std::string as;
    in >> as;
    windows[as] = clientWindowOf(id);
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, windows[as], XCB_CW_EVENT_MASK, &watched);
    roundTrip();
    return std::to_string(windows[as]);
  }
  if (command == "raise") {
    // As a user's click on it would: the window manager activates it.
    // From a pager, as a user's choice.
    askWindowManager(windows.at(name), atom("_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, windows.at(name), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    roundTrip();
    return "ok";
  }
  if (command == "minimize") {
    askWindowManager(windows.at(name), atom("WM_CHANGE_STATE"), 3);  // IconicState
    roundTrip();
    return "ok";
  }
  if (command == "supported") {
    std::string out;
    for (uint32_t a : property(screen->root, atom("_NET_SUPPORTED"))) out += (out.empty() ? "" : " ") + atomName(a);
    return out;
  }
  if (command == "focus") {
    xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focused = f ? f->focus : 0;
    std::free(f);
    return std::to_string(focused > 1 ? clientWindowOf(focused) : focused);
  }
  return "unknown command";
}

}  // namespace

int main() {
  c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::cout << "no display" << std::endl;
    return 1;
  }
  screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  std::cout << "ready" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    try {
      std::cout << answer(line) << std::endl;
    } catch (const std::exception& e) {
      std::cout << "error " << e.what() << std::endl;
    }
  }
}
