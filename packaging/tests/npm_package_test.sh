#!/usr/bin/env bash
# The addon's npm package as a host gets it: packed, installed offline into a
# fresh project, loaded by its name and driven on the display under this
# machine's Node.js and each Node.js version given, its declarations checked
# by TypeScript in strict mode, and built from its sources when the host asks.
#   npm_package_test.sh STAGED_PACKAGE_DIR WINDOW_ADDON_SOURCE NODE_VERSION...
# Needs DISPLAY with a window manager, and KAVREL_TEST_WINDOWS.
set -euo pipefail
staged=$(cd "$1" && pwd) addon_source=$(cd "$2" && pwd)
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/node_releases.sh"
smoke=$addon_source/tests/package_smoke.js

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# npm as a fresh machine has it: no user configuration, nothing to ask for.
: > "$work/npmrc"
export npm_config_userconfig=$work/npmrc npm_config_audit=false npm_config_fund=false npm_config_update_notifier=false

tarball=$work/$(cd "$staged" && npm pack --silent --pack-destination "$work")
tuple=$(node -p 'process.platform + "-" + process.arch')
tar tzf "$tarball" | sort > "$work/contents"
for file in package.json index.js index.d.ts binding.gyp prebuilds/$tuple/kavrel-window.glibc.node \
            node_modules/node-gyp-build/index.js core/pinning.cpp node/kavrel_window.cpp linux/x11_window_system.cpp; do
  grep -qx "package/$file" "$work/contents" || fail "the tarball lacks $file"
done
if grep -E '/tests/|\.test\.js$|CMakeLists' "$work/contents"; then fail "the tarball holds files of the tests or the build"; fi

# A host's project; $2 adds fields to its package.json.
install_into() {
  local project=$work/$1
  mkdir "$project"
  printf '{"name": "%s", "version": "1.0.0", "private": true%s}\n' "$1" "${2:-}" > "$project/package.json"
  shift 2
  if ! (cd "$project" && env "$@" npm install --offline --foreground-scripts "$tarball") > "$project.log" 2>&1; then
    cat "$project.log" >&2
    fail "npm install into $1"
  fi
}

echo "-- installed offline into a fresh project, loaded by its name"
install_into host ''
[ ! -e "$work/host/node_modules/kavrel-window/build" ] || fail "the install built the addon although a prebuilt one fits"
loaded=$(cd "$work/host" && node "$smoke" kavrel-window)
echo "$loaded"
[[ $loaded == *"node_modules/kavrel-window/prebuilds/$tuple/kavrel-window.glibc.node pins"* ]] || fail "not the prebuilt addon"
for version in "$@"; do
  (cd "$work/host" && "$(node_release "$version")" "$smoke" kavrel-window) || fail "under Node.js $version"
done

echo "-- its declarations, as TypeScript finds them in the installed package"
cat > "$work/host/host.ts" <<'TS'
import * as kavrel from 'kavrel-window';
import { pin, inspect, expectedBehavior, expectedLevel, watchSpaces, WindowHandle, WindowInspection } from 'kavrel-window';

const handle: WindowHandle = Buffer.alloc(8);
const pinned: boolean = pin(handle) && pin(handle, false) && kavrel.pin(handle, true, true);
const seen: WindowInspection | null = inspect(handle);
if (seen !== null) {
  const figures: number = seen.level + seen.behavior;
  const flags: boolean = seen.hidesOnDeactivate || seen.canHide || seen.appVisible || seen.occludedVisible;
  console.log(figures, flags);
}
const expected: number = expectedBehavior() + expectedLevel();
const watched: void = watchSpaces(() => console.log('switched'));
console.log(pinned, expected, watched);

// What the declarations must refuse.
// @ts-expect-error a handle is a buffer, never a number
pin(0x1400001);
// @ts-expect-error inspect gives null for a handle that names no window
const level: number = inspect(handle).level;
// @ts-expect-error the callback is called with no arguments
watchSpaces((desktop: number) => desktop);
console.log(level);
TS
(cd "$work/host" && "$addon_source/node_modules/.bin/tsc" --noEmit --strict \
   --typeRoots "$addon_source/node_modules/@types" --types node host.ts) || fail "tsc --strict on a host file"
echo "tsc --noEmit --strict: no errors"

echo "-- built from its sources when the host asks for it"
# Debian's node-gyp finds the system's headers by itself; a Node.js with its
# headers under /usr/include/node is named to node-gyp so that it needs no
# download.
nodedir=()
[ -f /usr/include/node/common.gypi ] && nodedir=(npm_config_nodedir=/usr)
install_into source-build ', "allowScripts": {"kavrel-window": true}' npm_config_build_from_source=true "${nodedir[@]}"
built=$work/source-build/node_modules/kavrel-window/build/Release/kavrel_window.node
[ -f "$built" ] || { cat "$work/source-build.log" >&2; fail "no addon built from the sources"; }
loaded=$(cd "$work/source-build" && node "$smoke" kavrel-window)
echo "$loaded"
[[ $loaded == *"build/Release/kavrel_window.node pins"* ]] || fail "not the addon built from the sources"
