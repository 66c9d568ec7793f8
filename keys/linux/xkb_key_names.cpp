/*
 * Asks the server for the core keyboard's XKB key names and hands each one, with its key code, to
 * the callback. False means that no names came and the callback was never called, so the caller
 * can keep the key codes it had.
 */
#include "xkb_key_names.h"

#include <cstdlib>
#include <cstring>
#include <memory>

// The XKB header names a field `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace kavrel::keys {

bool forEachXkbKeyName(xcb_connection_t* connection,
                       const std::function<void(std::uint8_t keycode, std::string_view name)>& each) {
  const std::unique_ptr<xcb_xkb_get_names_reply_t, decltype(&std::free)> names(
      xcb_xkb_get_names_reply(
          connection, xcb_xkb_get_names(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_KEY_NAMES), nullptr),
      &std::free);
  if (!names || names->nKeys == 0) return false;
  xcb_xkb_get_names_value_list_t list{};
  xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(names.get()), names->nTypes, names->indicators,
                                      names->virtualMods, names->groupNames, names->nKeys, names->nKeyAliases,
                                      names->nRadioGroups, names->which, &list);
  if (list.keyNames == nullptr) return false;
  // Stopping at 256 keeps the cast below from wrapping round to low key codes.
  for (unsigned i = 0; i < names->nKeys && names->firstKey + i < 256; ++i) {
    const char* name = list.keyNames[i].name;
    // A name that fills its field, such as RWIN, has no terminating zero, hence the bounded
    // length. The view points into the reply, which is freed on return, so the callback must copy
    // what it keeps.
    each(static_cast<std::uint8_t>(names->firstKey + i), {name, strnlen(name, sizeof list.keyNames[i].name)});
  }
  return true;
}

}  // namespace kavrel::keys
