#include "x11_window_system.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "uncovered_area.h"
#include "x11_display.h"

namespace kavrel::window {

namespace {


constexpr const char* atomNames[] = {
    "WM_STATE", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_DESKTOP", "_NET_RESTACK_WINDOW", "_NET_WM_USER_TIME", "_KAVREL_LEVEL",
    "_KAVREL_COLLECTION_BEHAVIOR", "_KAVREL_HIDES_ON_DEACTIVATE", "_KAVREL_CAN_HIDE"};
static_assert(std::size(atomNames) == X11WindowSystem::atomCount);

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
constexpr std::uint32_t stateRemove = 0, stateAdd = 1;
constexpr std::uint32_t sourceApplication = 1, sourcePager = 2;
constexpr std::uint64_t canJoinAllSpaces = 0x1, ignoresCycle = 0x40;
constexpr std::uint32_t wmHintsInput = 1;

// X window ids are 29 bits; anything wider names no window.
bool plausibleId(NativeObject object) { return object != 0 && object <= 0x1FFFFFFF; }

// The server gives every client ids of its own: they share the bits above
// the connection's resource id mask.
bool sameClient(xcb_window_t a, xcb_window_t b, std::uint32_t resourceMask) {
  return (a & ~resourceMask) == (b & ~resourceMask);
}

}  // namespace

X11WindowSystem::~X11WindowSystem() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

template <class T, class Cookie>
X11WindowSystem::Reply<T> X11WindowSystem::await(Cookie cookie) {
  if (unanswered_) return nullptr;
  xcb_generic_error_t* error = nullptr;
  void* got = waitForReply(connection_, cookie.sequence, &error, deadline_);
  // Neither reply nor error: the display is late or gone. The rest of this
  // call gets nothing, and the next one starts on a new connection, so that
  // no late reply is ever taken for another's.
  if (got == nullptr && error == nullptr) unanswered_ = true;
  std::free(error);
  return Reply<T>(static_cast<T*>(got));
}

xcb_connection_t* X11WindowSystem::connection() {
  if (connection_ != nullptr && (unanswered_ || xcb_connection_has_error(connection_))) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
  }
  unanswered_ = false;
  if (connection_ == nullptr) {
    connection_ = openDisplay(root_);
    if (connection_ == nullptr) return nullptr;
    deadline_ = std::chrono::steady_clock::now() + displayPatience;
    xcb_intern_atom_cookie_t cookies[atomCount];
    for (std::size_t i = 0; i < atomCount; ++i)
      cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(atomNames[i])), atomNames[i]);
    for (std::size_t i = 0; i < atomCount; ++i) {
      const auto interned = await<xcb_intern_atom_reply_t>(cookies[i]);
      atoms_[i] = interned ? interned->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    if (unanswered_) {
      xcb_disconnect(connection_);
      connection_ = nullptr;
      return nullptr;
    }
  }
  deadline_ = std::chrono::steady_clock::now() + displayPatience;
  // This connection selects no events: what waits in its queue are errors of
  // requests sent without a reply, and they are of no use any more.
  while (xcb_generic_event_t* stale = xcb_poll_for_event(connection_)) std::free(stale);
  return connection_;
}

xcb_get_property_cookie_t X11WindowSystem::askProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  return xcb_get_property(connection_, 0, window, property, type, 0, 64);
}

std::vector<std::uint32_t> X11WindowSystem::values32(xcb_get_property_cookie_t cookie, xcb_atom_t type) {
  const auto got = await<xcb_get_property_reply_t>(cookie);
  if (!got || got->format != 32 || got->type != type) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(got.get()));
  return {values, values + xcb_get_property_value_length(got.get()) / 4};
}

std::vector<std::uint32_t> X11WindowSystem::cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  return values32(askProperty(window, property, type), type);
}

// A client window that a window manager manages carries WM_STATE.
xcb_get_property_cookie_t X11WindowSystem::askManaged(xcb_window_t window) {
  return xcb_get_property(connection_, 0, window, atoms_[wmState], XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
}

bool X11WindowSystem::managedFrom(xcb_get_property_cookie_t cookie) {
  const auto got = await<xcb_get_property_reply_t>(cookie);
  return got && got->type != XCB_NONE;
}

bool X11WindowSystem::windowManagerRunning() {
  const auto check = cardinals(root_, atoms_[netSupportingWmCheck], XCB_ATOM_WINDOW);
  if (check.empty()) return false;
  const auto confirmed = cardinals(check[0], atoms_[netSupportingWmCheck], XCB_ATOM_WINDOW);
  return !confirmed.empty() && confirmed[0] == check[0];
}

std::optional<xcb_window_t> X11WindowSystem::parentOf(xcb_window_t window) {
  const auto tree = await<xcb_query_tree_reply_t>(xcb_query_tree(connection_, window));
  if (!tree || tree->parent == XCB_NONE) return std::nullopt;
  return tree->parent;
}

// What a window is and where it hangs, asked in one round trip.
X11WindowSystem::Placement X11WindowSystem::placement(xcb_window_t window) {
  const auto attributesCookie = xcb_get_window_attributes(connection_, window);
  const auto managedCookie = askManaged(window);
  const auto treeCookie = xcb_query_tree(connection_, window);
  const auto attributes = await<xcb_get_window_attributes_reply_t>(attributesCookie);
  const bool isManaged = managedFrom(managedCookie);
  const auto tree = await<xcb_query_tree_reply_t>(treeCookie);
  Placement placed;
  placed.exists = attributes != nullptr;
  placed.parent = tree ? tree->parent : xcb_window_t{XCB_NONE};
  // A top-level client window: one a window manager manages (it is then
  // inside the manager's frame), or one of the root's own children that is
  // not a menu or tooltip (override-redirect). The second also holds for a
  // window that is not shown: a host window exists while it is ordered out.
  // Right after it is shown, a window manager puts it into a frame before
  // it marks it as managed: a window whose parent another client made is a
  // top-level window, and the frame is never taken for it.
  const std::uint32_t resourceMask = xcb_get_setup(connection_)->resource_id_mask;
  const bool framed =
      placed.parent != XCB_NONE && placed.parent != root_ && !sameClient(placed.parent, window, resourceMask);
  placed.topLevel = placed.exists && window != root_ &&
                    (isManaged || (!attributes->override_redirect && (placed.parent == root_ || framed)));
  return placed;
}

bool X11WindowSystem::isWindow(NativeObject object) {
  if (!plausibleId(object) || connection() == nullptr) return false;
  return placement(static_cast<xcb_window_t>(object)).topLevel;
}

bool X11WindowSystem::isView(NativeObject object) {
  if (!plausibleId(object) || connection() == nullptr) return false;
  const Placement placed = placement(static_cast<xcb_window_t>(object));
  return placed.exists && !placed.topLevel;
}

std::optional<Window> X11WindowSystem::windowOfView(NativeObject view) {
  if (!plausibleId(view) || connection() == nullptr) return std::nullopt;
  for (xcb_window_t up = placement(static_cast<xcb_window_t>(view)).parent; up != XCB_NONE && up != root_;) {
    const Placement placed = placement(up);
    if (placed.topLevel) return up;
    up = placed.parent;
  }
  return std::nullopt;
}

bool X11WindowSystem::isPanel(Window window) {
  if (connection() == nullptr) return false;
  const auto types = cardinals(static_cast<xcb_window_t>(window), atoms_[netWmWindowType], XCB_ATOM_ATOM);
  return std::find(types.begin(), types.end(), atoms_[netWmWindowTypeUtility]) != types.end();
}

void X11WindowSystem::storeCardinal(xcb_window_t window, Atom property, std::uint32_t value) {
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_[property], XCB_ATOM_CARDINAL, 32, 1, &value);
}

void X11WindowSystem::sendToRoot(xcb_window_t window, Atom message, std::array<std::uint32_t, 5> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atoms_[message];
  std::copy(data.begin(), data.end(), event.data.data32);
  xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
}

// A window manager ignores state written straight onto a window it manages
// (one that carries WM_STATE), so a managed window is asked through it; any other window gets the
// property, which a window manager reads when it maps the window. A state
// that is already as asked is left alone: a window manager may restack a
// window whose state it is asked to change.
void X11WindowSystem::changeState(xcb_window_t window, bool add, Atom first, Atom second) {
  const auto statesCookie = askProperty(window, atoms_[netWmState], XCB_ATOM_ATOM);
  const auto managedCookie = askManaged(window);
  std::vector<std::uint32_t> states = values32(statesCookie, XCB_ATOM_ATOM);
  const bool isManaged = managedFrom(managedCookie);
  std::vector<xcb_atom_t> changes;
  for (const Atom atom : {first, second}) {
    if (atom == atomCount) continue;
    const bool present = std::find(states.begin(), states.end(), atoms_[atom]) != states.end();
    if (present != add) changes.push_back(atoms_[atom]);
  }
  if (changes.empty()) return;
  if (isManaged) {
    sendToRoot(window, netWmState,
               {add ? stateAdd : stateRemove, changes[0], changes.size() > 1 ? changes[1] : 0, sourceApplication, 0});
    return;
  }
  for (const xcb_atom_t atom : changes) {
    if (add) states.push_back(atom);
    else states.erase(std::find(states.begin(), states.end(), atom));
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_[netWmState], XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
}

void X11WindowSystem::setCollectionBehavior(Window window, std::uint64_t behavior) {
  if (connection() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window);
  storeCardinal(id, kavrelCollectionBehavior, static_cast<std::uint32_t>(behavior));
  // The behaviour replaces the last one whole, so states it drops go too.
  const bool allSpaces = (behavior & canJoinAllSpaces) != 0;
  changeState(id, allSpaces, netWmStateSticky);
  const auto desktopCookie = askProperty(id, atoms_[netWmDesktop], XCB_ATOM_CARDINAL);
  const auto managedCookie = askManaged(id);
  const std::vector<std::uint32_t> desktop = values32(desktopCookie, XCB_ATOM_CARDINAL);
  const bool isManaged = managedFrom(managedCookie);
  const bool onAllDesktops = !desktop.empty() && desktop[0] == allDesktops;
  if (allSpaces && !onAllDesktops) {
    if (isManaged)
      sendToRoot(id, netWmDesktop, {allDesktops, sourceApplication, 0, 0, 0});
    else
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atoms_[netWmDesktop], XCB_ATOM_CARDINAL, 32, 1,
                          &allDesktops);
  }
  changeState(id, (behavior & ignoresCycle) != 0, netWmStateSkipTaskbar, netWmStateSkipPager);
  xcb_flush(connection_);
}

// X11 has no hiding of applications: these are only kept, to be read back.
void X11WindowSystem::setHidesOnDeactivate(Window window, bool hides) {
  if (connection() == nullptr) return;
  storeCardinal(static_cast<xcb_window_t>(window), kavrelHidesOnDeactivate, hides);
  xcb_flush(connection_);
}

void X11WindowSystem::setCanHide(Window window, bool canHide) {
  if (connection() == nullptr) return;
  storeCardinal(static_cast<xcb_window_t>(window), kavrelCanHide, canHide);
  xcb_flush(connection_);
}

void X11WindowSystem::setFloatingPanel(Window panel, bool floating) {
  if (connection() == nullptr) return;
  changeState(static_cast<xcb_window_t>(panel), floating, netWmStateAbove);
  xcb_flush(connection_);
}

// A panel that becomes key only if needed takes no input on a click: on X11
// the input hint says whether the window takes the focus.
void X11WindowSystem::setBecomesKeyOnlyIfNeeded(Window panel, bool onlyIfNeeded) {
  if (connection() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(panel);
  std::vector<std::uint32_t> hints = cardinals(id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
  hints.resize(std::max<std::size_t>(hints.size(), 9), 0);
  hints[0] |= wmHintsInput;
  hints[1] = onlyIfNeeded ? 0 : 1;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      static_cast<std::uint32_t>(hints.size()), hints.data());
  xcb_flush(connection_);
}

void X11WindowSystem::setLevel(Window window, std::int64_t level) {
  if (connection() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window);
  storeCardinal(id, kavrelLevel, static_cast<std::uint32_t>(static_cast<std::int32_t>(level)));
  changeState(id, level > 0, netWmStateAbove);
  xcb_flush(connection_);
}

void X11WindowSystem::orderFrontRegardless(Window window) {
  if (connection() == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window);
  const auto attributes =
      await<xcb_get_window_attributes_reply_t>(xcb_get_window_attributes(connection_, id));
  if (!attributes) return;
  const bool windowManager = windowManagerRunning();
  if (attributes->map_state == XCB_MAP_STATE_UNMAPPED) {
    // A user time of zero asks the window manager not to focus the window
    // it maps: ordering front never activates.
    const std::uint32_t never = 0;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atoms_[netWmUserTime], XCB_ATOM_CARDINAL, 32, 1,
                        &never);
    xcb_map_window(connection_, id);
  }
  if (windowManager) {
    sendToRoot(id, netRestackWindow, {sourcePager, XCB_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
  } else {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  }
  xcb_flush(connection_);
}

// Some part of the window, clipped to the screen, is not covered by the
// viewable windows stacked above its top-level frame.
bool X11WindowSystem::occlusionVisible(xcb_window_t window) {
  const auto geometryCookie = xcb_get_geometry(connection_, window);
  const auto rootGeometryCookie = xcb_get_geometry(connection_, root_);
  const auto originCookie = xcb_translate_coordinates(connection_, window, root_, 0, 0);
  const auto treeCookie = xcb_query_tree(connection_, root_);
  const auto geometry = await<xcb_get_geometry_reply_t>(geometryCookie);
  const auto rootGeometry = await<xcb_get_geometry_reply_t>(rootGeometryCookie);
  const auto origin = await<xcb_translate_coordinates_reply_t>(originCookie);
  const auto tree = await<xcb_query_tree_reply_t>(treeCookie);
  if (!geometry || !rootGeometry || !origin || !tree) return false;
  const PixelRect screen{0, 0, rootGeometry->width, rootGeometry->height};
  const PixelRect target = clipTo({origin->dst_x, origin->dst_y, geometry->width, geometry->height}, screen);

  xcb_window_t frame = window;
  for (std::optional<xcb_window_t> up = parentOf(frame); up && *up != root_; up = parentOf(*up)) frame = *up;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  // Children come bottom to top: the covers are those after the frame.
  const auto at = std::find(children, children + count, frame);
  std::vector<xcb_get_window_attributes_cookie_t> attributeCookies;
  std::vector<xcb_get_geometry_cookie_t> geometryCookies;
  for (const xcb_window_t* above = at == children + count ? at : at + 1; above < children + count; ++above) {
    attributeCookies.push_back(xcb_get_window_attributes(connection_, *above));
    geometryCookies.push_back(xcb_get_geometry(connection_, *above));
  }
  std::vector<PixelRect> covers;
  for (std::size_t i = 0; i < attributeCookies.size(); ++i) {
    const auto attributes = await<xcb_get_window_attributes_reply_t>(attributeCookies[i]);
    const auto box = await<xcb_get_geometry_reply_t>(geometryCookies[i]);
    if (!attributes || !box || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
      continue;
    covers.push_back({box->x, box->y, box->width + 2 * box->border_width, box->height + 2 * box->border_width});
  }
  return partUncovered(target, covers);
}

std::optional<WindowState> X11WindowSystem::state(Window window) {
  if (connection() == nullptr) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window);
  const auto attributesCookie = xcb_get_window_attributes(connection_, id);
  const Atom stored[] = {kavrelLevel, kavrelCollectionBehavior, kavrelHidesOnDeactivate, kavrelCanHide};
  xcb_get_property_cookie_t cookies[std::size(stored)];
  for (std::size_t i = 0; i < std::size(stored); ++i) cookies[i] = askProperty(id, atoms_[stored[i]], XCB_ATOM_CARDINAL);
  std::optional<std::uint32_t> values[std::size(stored)];
  for (std::size_t i = 0; i < std::size(stored); ++i) {
    const std::vector<std::uint32_t> got = values32(cookies[i], XCB_ATOM_CARDINAL);
    if (!got.empty()) values[i] = got[0];
  }
  const auto attributes = await<xcb_get_window_attributes_reply_t>(attributesCookie);
  if (!attributes) return std::nullopt;
  const bool viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  // What was never set reads as the platform's default: a panel hides when
  // its application is deactivated, a plain window does not.
  WindowState state{};
  state.level = static_cast<std::int32_t>(values[0].value_or(0));
  state.collectionBehavior = values[1].value_or(0);
  state.hidesOnDeactivate = values[2] ? *values[2] != 0 : isPanel(window);
  state.canHide = values[3].value_or(1) != 0;
  state.isVisible = viewable;
  state.occlusionState = viewable && occlusionVisible(id) ? occlusionStateVisible : 0;
  return state;
}

WindowSystem& windowSystem() {
  // Made once and never destroyed: the exports may run until the very end
  // of the process.
  static X11WindowSystem* const system = new X11WindowSystem();
  return *system;
}

}  // namespace kavrel::window
