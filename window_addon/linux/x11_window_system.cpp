#include "x11_window_system.h"

#include <algorithm>
#include <cstring>

#include "uncovered_area.h"
#include "x11_display.h"

namespace kavrel::window {

namespace {

constexpr const char* atomNames[] = {
    "WM_STATE", "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_CURRENT_DESKTOP", "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_HIDDEN", "_NET_WM_DESKTOP",
    "_NET_RESTACK_WINDOW", "_NET_CLIENT_LIST_STACKING", "_NET_WM_USER_TIME", "_NET_WM_USER_TIME_WINDOW", "_KAVREL_LEVEL",
    "_KAVREL_COLLECTION_BEHAVIOR", "_KAVREL_HIDES_ON_DEACTIVATE", "_KAVREL_CAN_HIDE"};
static_assert(std::size(atomNames) == X11WindowSystem::atomCount);

constexpr std::uint32_t allDesktops = 0xFFFFFFFF;
constexpr std::uint32_t stateRemove = 0, stateAdd = 1;
constexpr std::uint32_t sourceApplication = 1, sourcePager = 2;
constexpr std::uint32_t wmStateNormal = 1, wmStateIconic = 3;
constexpr std::uint64_t canJoinAllSpaces = 0x1, ignoresCycle = 0x40;
constexpr std::uint32_t wmHintsInput = 1;
constexpr std::size_t levelSlot = 0, behaviorSlot = 1, hidesSlot = 2, canHideSlot = 3;

// X window ids are 29 bits; anything wider names no window.
bool plausibleId(NativeObject object) { return object != 0 && object <= 0x1FFFFFFF; }

// The server gives every client ids of its own: they share the bits above
// the connection's resource id mask.
bool sameClient(xcb_window_t a, xcb_window_t b, std::uint32_t resourceMask) {
  return (a & ~resourceMask) == (b & ~resourceMask);
}

bool contains(const std::vector<std::uint32_t>& values, std::uint32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::optional<std::uint32_t> firstValue(const std::vector<std::uint32_t>& values) {
  if (values.empty()) return std::nullopt;
  return values[0];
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

void X11WindowSystem::beginCall() {
  known_.clear();
  screen_ = Screen{};
}

xcb_connection_t* X11WindowSystem::connection() {
  if (connection_ != nullptr && (unanswered_ || xcb_connection_has_error(connection_))) {
    xcb_disconnect(connection_);
    connection_ = nullptr;
    known_.clear();
    screen_ = Screen{};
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

X11WindowSystem::Facts* X11WindowSystem::facts(xcb_window_t window) {
  if (connection() == nullptr) return nullptr;
  for (Facts& known : known_)
    if (known.window == window) return &known;

  const auto attributesCookie = xcb_get_window_attributes(connection_, window);
  const auto treeCookie = xcb_query_tree(connection_, window);
  const auto wmStateCookie = askProperty(window, atoms_[wmState], atoms_[wmState]);
  const auto statesCookie = askProperty(window, atoms_[netWmState], XCB_ATOM_ATOM);
  const auto desktopCookie = askProperty(window, atoms_[netWmDesktop], XCB_ATOM_CARDINAL);
  xcb_get_property_cookie_t storedCookies[std::size(storedAtoms)];
  for (std::size_t i = 0; i < std::size(storedAtoms); ++i)
    storedCookies[i] = askProperty(window, atoms_[storedAtoms[i]], XCB_ATOM_CARDINAL);
  const auto typesCookie = askProperty(window, atoms_[netWmWindowType], XCB_ATOM_ATOM);
  const auto hintsCookie = askProperty(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
  const auto userTimeWindowCookie = askProperty(window, atoms_[netWmUserTimeWindow], XCB_ATOM_WINDOW);
  // The first window a call names is the one inspect reads: where it is and
  // what the screen shows cost nothing more in the same round trip.
  const bool first = !screen_.read;
  xcb_get_geometry_cookie_t geometryCookie{}, rootGeometryCookie{};
  xcb_translate_coordinates_cookie_t originCookie{};
  xcb_query_tree_cookie_t stackCookie{};
  xcb_get_property_cookie_t currentCookie{};
  if (first) {
    geometryCookie = xcb_get_geometry(connection_, window);
    originCookie = xcb_translate_coordinates(connection_, window, root_, 0, 0);
    rootGeometryCookie = xcb_get_geometry(connection_, root_);
    stackCookie = xcb_query_tree(connection_, root_);
    currentCookie = askProperty(root_, atoms_[netCurrentDesktop], XCB_ATOM_CARDINAL);
  }

  Facts read;
  read.window = window;
  const auto attributes = await<xcb_get_window_attributes_reply_t>(attributesCookie);
  const auto tree = await<xcb_query_tree_reply_t>(treeCookie);
  read.wmState = firstValue(values32(wmStateCookie, atoms_[wmState]));
  read.netStates = values32(statesCookie, XCB_ATOM_ATOM);
  read.desktop = firstValue(values32(desktopCookie, XCB_ATOM_CARDINAL));
  for (std::size_t i = 0; i < std::size(storedAtoms); ++i)
    read.stored[i] = firstValue(values32(storedCookies[i], XCB_ATOM_CARDINAL));
  read.types = values32(typesCookie, XCB_ATOM_ATOM);
  read.hints = values32(hintsCookie, XCB_ATOM_WM_HINTS);
  read.userTimeWindow = firstValue(values32(userTimeWindowCookie, XCB_ATOM_WINDOW));
  if (first) {
    read.geometry = await<xcb_get_geometry_reply_t>(geometryCookie);
    read.origin = await<xcb_translate_coordinates_reply_t>(originCookie);
    screen_.geometry = await<xcb_get_geometry_reply_t>(rootGeometryCookie);
    screen_.stack = await<xcb_query_tree_reply_t>(stackCookie);
    screen_.currentDesktop = firstValue(values32(currentCookie, XCB_ATOM_CARDINAL));
    screen_.read = true;
  }
  if (unanswered_) return nullptr;

  read.exists = attributes != nullptr;
  if (attributes) {
    read.overrideRedirect = attributes->override_redirect != 0;
    read.mapState = attributes->map_state;
  }
  read.parent = tree ? tree->parent : xcb_window_t{XCB_NONE};
  // A top-level client window: one a window manager manages or managed (it
  // carries WM_STATE), or one of the root's own children that is not a menu
  // or tooltip (override-redirect). The second also holds for a window that
  // is not shown: a host window exists while it is ordered out. Right after
  // it is shown, a window manager puts it into a frame before it marks it as
  // managed: a window whose parent another client made is a top-level
  // window, and the frame is never taken for it.
  const std::uint32_t resourceMask = xcb_get_setup(connection_)->resource_id_mask;
  const bool framed =
      read.parent != XCB_NONE && read.parent != root_ && !sameClient(read.parent, window, resourceMask);
  read.topLevel = read.exists && window != root_ &&
                  (read.wmState.has_value() || (!read.overrideRedirect && (read.parent == root_ || framed)));
  known_.push_back(std::move(read));
  return &known_.back();
}

bool X11WindowSystem::isWindow(NativeObject object) {
  if (!plausibleId(object)) return false;
  const Facts* known = facts(static_cast<xcb_window_t>(object));
  return known != nullptr && known->topLevel;
}

bool X11WindowSystem::isView(NativeObject object) {
  if (!plausibleId(object)) return false;
  const Facts* known = facts(static_cast<xcb_window_t>(object));
  return known != nullptr && known->exists && !known->topLevel;
}

std::optional<Window> X11WindowSystem::windowOfView(NativeObject view) {
  if (!plausibleId(view)) return std::nullopt;
  const Facts* known = facts(static_cast<xcb_window_t>(view));
  for (xcb_window_t up = known ? known->parent : XCB_NONE; up != XCB_NONE && up != root_;) {
    known = facts(up);
    if (known == nullptr) return std::nullopt;
    if (known->topLevel) return up;
    up = known->parent;
  }
  return std::nullopt;
}

bool X11WindowSystem::isPanel(Window window) {
  const Facts* known = facts(static_cast<xcb_window_t>(window));
  return known != nullptr && contains(known->types, atoms_[netWmWindowTypeUtility]);
}

bool X11WindowSystem::windowManagerRunning() {
  const auto check = firstValue(values32(askProperty(root_, atoms_[netSupportingWmCheck], XCB_ATOM_WINDOW), XCB_ATOM_WINDOW));
  if (!check) return false;
  const auto confirmed =
      firstValue(values32(askProperty(*check, atoms_[netSupportingWmCheck], XCB_ATOM_WINDOW), XCB_ATOM_WINDOW));
  return confirmed == check;
}

bool X11WindowSystem::managedAndShown(const Facts& facts) {
  return facts.mapState != XCB_MAP_STATE_UNMAPPED && facts.wmState &&
         (*facts.wmState == wmStateNormal || *facts.wmState == wmStateIconic);
}

void X11WindowSystem::storeCardinal(Facts& facts, std::size_t stored, std::uint32_t value) {
  if (facts.stored[stored] == value) return;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, facts.window, atoms_[storedAtoms[stored]],
                      XCB_ATOM_CARDINAL, 32, 1, &value);
  facts.stored[stored] = value;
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

// A state is asked of the window manager by a message, whatever the moment:
// one that manages the window carries it out, and one that is adopting it
// just now does so once it has. Until a window manager manages and shows the
// window, the property is also written: a window manager reads it when it
// adopts the window, and ignores messages about windows it does not manage,
// such as a hidden window that still carries WM_STATE. A state that is
// already as asked is left alone: a window manager may restack a window
// whose state it is asked to change.
void X11WindowSystem::changeState(Facts& facts, bool add, Atom first, Atom second) {
  std::vector<xcb_atom_t> changes;
  for (const Atom atom : {first, second}) {
    if (atom == atomCount) continue;
    if (contains(facts.netStates, atoms_[atom]) != add) changes.push_back(atoms_[atom]);
  }
  if (changes.empty()) return;
  sendToRoot(facts.window, netWmState,
             {add ? stateAdd : stateRemove, changes[0], changes.size() > 1 ? changes[1] : 0, sourceApplication, 0});
  for (const xcb_atom_t atom : changes) {
    if (add) facts.netStates.push_back(atom);
    else facts.netStates.erase(std::find(facts.netStates.begin(), facts.netStates.end(), atom));
  }
  if (!managedAndShown(facts))
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, facts.window, atoms_[netWmState], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(facts.netStates.size()), facts.netStates.data());
}

void X11WindowSystem::setCollectionBehavior(Window window, std::uint64_t behavior) {
  Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr) return;
  storeCardinal(*known, behaviorSlot, static_cast<std::uint32_t>(behavior));
  // The behaviour replaces the last one whole, so states it drops go too.
  // Window managers show a window on every workspace either way, by the
  // sticky state or by the desktop number for all, and some only one way:
  // a window that shows either is left alone, as asking again makes them
  // write their properties again.
  const bool allSpaces = (behavior & canJoinAllSpaces) != 0;
  const bool sticky = contains(known->netStates, atoms_[netWmStateSticky]);
  if (!allSpaces || (!sticky && known->desktop != allDesktops)) changeState(*known, allSpaces, netWmStateSticky);
  if (allSpaces && !sticky && known->desktop != allDesktops) {
    sendToRoot(known->window, netWmDesktop, {allDesktops, sourceApplication, 0, 0, 0});
    if (!managedAndShown(*known))
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, known->window, atoms_[netWmDesktop], XCB_ATOM_CARDINAL,
                          32, 1, &allDesktops);
    known->desktop = allDesktops;
  }
  changeState(*known, (behavior & ignoresCycle) != 0, netWmStateSkipTaskbar, netWmStateSkipPager);
  xcb_flush(connection_);
}

// X11 has no hiding of applications: these are only kept, to be read back.
void X11WindowSystem::setHidesOnDeactivate(Window window, bool hides) {
  Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr) return;
  storeCardinal(*known, hidesSlot, hides);
  xcb_flush(connection_);
}

void X11WindowSystem::setCanHide(Window window, bool canHide) {
  Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr) return;
  storeCardinal(*known, canHideSlot, canHide);
  xcb_flush(connection_);
}

void X11WindowSystem::setFloatingPanel(Window panel, bool floating) {
  Facts* known = facts(static_cast<xcb_window_t>(panel));
  if (known == nullptr) return;
  changeState(*known, floating, netWmStateAbove);
  xcb_flush(connection_);
}

// A panel that becomes key only if needed takes no input on a click: on X11
// the input hint says whether the window takes the focus.
void X11WindowSystem::setBecomesKeyOnlyIfNeeded(Window panel, bool onlyIfNeeded) {
  Facts* known = facts(static_cast<xcb_window_t>(panel));
  if (known == nullptr) return;
  std::vector<std::uint32_t> hints = known->hints;
  hints.resize(std::max<std::size_t>(hints.size(), 9), 0);
  hints[0] |= wmHintsInput;
  hints[1] = onlyIfNeeded ? 0 : 1;
  if (hints == known->hints) return;
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, known->window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                      static_cast<std::uint32_t>(hints.size()), hints.data());
  known->hints = std::move(hints);
  xcb_flush(connection_);
}

void X11WindowSystem::setLevel(Window window, std::int64_t level) {
  Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr) return;
  storeCardinal(*known, levelSlot, static_cast<std::uint32_t>(static_cast<std::int32_t>(level)));
  changeState(*known, level > 0, netWmStateAbove);
  xcb_flush(connection_);
}

void X11WindowSystem::orderFrontRegardless(Window window) {
  Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr || !known->exists) return;
  const auto supportedCookie = xcb_get_property(connection_, 0, root_, atoms_[netSupported], XCB_ATOM_ATOM, 0, 4096);
  const auto stackingCookie =
      xcb_get_property(connection_, 0, root_, atoms_[netClientListStacking], XCB_ATOM_WINDOW, 0, 4096);
  const bool windowManager = windowManagerRunning();
  const std::vector<std::uint32_t> supported = values32(supportedCookie, XCB_ATOM_ATOM);
  const std::vector<std::uint32_t> stacking = values32(stackingCookie, XCB_ATOM_WINDOW);
  if (unanswered_) return;
  const bool hidden = known->wmState == wmStateIconic || contains(known->netStates, atoms_[netWmStateHidden]);
  if (known->mapState == XCB_MAP_STATE_UNMAPPED || hidden) {
    // A user time of zero asks the window manager not to focus the window
    // it shows: ordering front never activates. It is read from the window
    // the client names for it, if any.
    const std::uint32_t never = 0;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, known->userTimeWindow.value_or(known->window),
                        atoms_[netWmUserTime], XCB_ATOM_CARDINAL, 32, 1, &never);
    // Mapping asks for the window to be shown again, minimised or not.
    xcb_map_window(connection_, known->window);
  }
  // The window manager's restacking where it offers it, as a pager asks:
  // above the topmost of the other windows it manages, as some window
  // managers restack only next to a sibling; and a plain raise in any case,
  // which some window managers carry out although they offer restacking,
  // and others instead of it.
  if (windowManager && contains(supported, atoms_[netRestackWindow])) {
    xcb_window_t sibling = XCB_NONE;
    for (auto other = stacking.rbegin(); other != stacking.rend() && sibling == XCB_NONE; ++other)
      if (*other != known->window) sibling = *other;
    if (stacking.empty() || stacking.back() != known->window)
      sendToRoot(known->window, netRestackWindow, {sourcePager, sibling, XCB_STACK_MODE_ABOVE, 0, 0});
  }
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection_, known->window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(connection_);
}

// On the workspace shown: on every workspace, on the current one, or with no
// workspaces to speak of.
bool X11WindowSystem::onCurrentDesktop(const Facts& facts, std::optional<std::uint32_t> current) {
  return !facts.desktop || !current || *facts.desktop == allDesktops || *facts.desktop == *current;
}

std::optional<WindowState> X11WindowSystem::state(Window window) {
  const Facts* known = facts(static_cast<xcb_window_t>(window));
  if (known == nullptr || !known->exists) return std::nullopt;
  // What the call's first window did not bring along is asked now, at once.
  const xcb_window_t id = known->window;
  std::shared_ptr<xcb_get_geometry_reply_t> geometry = known->geometry;
  std::shared_ptr<xcb_translate_coordinates_reply_t> origin = known->origin;
  if (!geometry || !origin) {
    const auto geometryCookie = xcb_get_geometry(connection_, id);
    const auto originCookie = xcb_translate_coordinates(connection_, id, root_, 0, 0);
    geometry = await<xcb_get_geometry_reply_t>(geometryCookie);
    origin = await<xcb_translate_coordinates_reply_t>(originCookie);
  }

  // What was never set reads as the platform's default: a panel hides when
  // its application is deactivated, a plain window does not.
  WindowState state{};
  state.level = static_cast<std::int32_t>(known->stored[levelSlot].value_or(0));
  state.collectionBehavior = known->stored[behaviorSlot].value_or(0);
  state.hidesOnDeactivate = known->stored[hidesSlot] ? *known->stored[hidesSlot] != 0
                                                     : contains(known->types, atoms_[netWmWindowTypeUtility]);
  state.canHide = known->stored[canHideSlot].value_or(1) != 0;
  // Some window managers keep minimised windows and those of other
  // workspaces mapped: the window manager's own word says they are not shown.
  const bool minimised = known->wmState == wmStateIconic || contains(known->netStates, atoms_[netWmStateHidden]);
  state.isVisible = known->mapState == XCB_MAP_STATE_VIEWABLE && !minimised &&
                    onCurrentDesktop(*known, screen_.currentDesktop);
  const auto* stack = screen_.stack.get();
  if (state.isVisible && geometry && origin && screen_.geometry && stack) {
    const PixelRect screen{0, 0, screen_.geometry->width, screen_.geometry->height};
    const PixelRect target = clipTo({origin->dst_x, origin->dst_y, geometry->width, geometry->height}, screen);
    // The root's child that holds the window: the window itself, or the
    // frame around it, one or more levels up.
    const xcb_window_t* children = xcb_query_tree_children(stack);
    const int count = xcb_query_tree_children_length(stack);
    const auto onRoot = [&](xcb_window_t w) { return std::find(children, children + count, w) != children + count; };
    std::optional<xcb_window_t> frame = id;
    for (xcb_window_t up = known->parent; frame && !onRoot(*frame) && up != XCB_NONE && up != root_;) {
      frame = up;
      if (onRoot(up)) break;
      const auto above = await<xcb_query_tree_reply_t>(xcb_query_tree(connection_, up));
      if (!above) frame.reset();
      else up = above->parent;
    }
    if (frame && partUncovered(target, coversAbove(*frame, *stack))) state.occlusionState = occlusionStateVisible;
  }
  if (unanswered_) return std::nullopt;
  return state;
}

// The viewable windows stacked above `frame` among the root's children.
std::vector<PixelRect> X11WindowSystem::coversAbove(xcb_window_t frame, const xcb_query_tree_reply_t& stack) {
  const xcb_window_t* children = xcb_query_tree_children(&stack);
  const int count = xcb_query_tree_children_length(&stack);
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
  return covers;
}

WindowSystem& windowSystem() {
  // Made once and never destroyed: the exports may run until the very end
  // of the process.
  static X11WindowSystem* const system = new X11WindowSystem();
  return *system;
}

}  // namespace kavrel::window
