#!/usr/bin/env bash
# The Debian package as a machine gets it: packed by CPack, its control
# fields read, unpacked into an empty root, and its programs and the addon
# run from there.
#   deb_package_test.sh BUILD_DIR VERSION SOURCE_DIR
# Needs DISPLAY with a window manager, and KAVREL_TEST_WINDOWS.
set -euo pipefail
build=$(cd "$1" && pwd) version=$2 source=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out") > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack"
fi
architecture=$(dpkg --print-architecture)
deb=$work/out/kavrel_${version}_${architecture}.deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

echo "-- control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kavrel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
depended=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<< "$depends")
for package in tesseract-ocr-eng libtesseract5 liblept5 libxcb1 libxcb-xinput0 libxcb-xkb1 libc6 libstdc++6; do
  grep -qxF "$package" <<< "$depended" || fail "Depends lacks $package: $depends"
done
echo "Depends: $depends"

echo "-- files"
root=$work/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f | sort) > "$work/files"
addon=$root/usr/lib/nodejs/kavrel-window
tuple=$(node -p 'process.platform + "-" + process.arch')
for file in usr/bin/kavrel-keys usr/bin/kavrel-ocr usr/share/man/man1/kavrel-keys.1.gz usr/share/man/man1/kavrel-ocr.1.gz \
            usr/share/kavrel/tessdata/Latin.traineddata \
            usr/lib/nodejs/kavrel-window/package.json usr/lib/nodejs/kavrel-window/index.js \
            usr/lib/nodejs/kavrel-window/index.d.ts usr/lib/nodejs/kavrel-window/node_modules/node-gyp-build/index.js \
            usr/lib/nodejs/kavrel-window/prebuilds/$tuple/kavrel-window.glibc.node; do
  grep -qx "./$file" "$work/files" || fail "the package lacks /$file"
done
if grep -v /node_modules/ "$work/files" | grep -iE 'test|bench|fuzz|inject|\.cpp$|\.h$'; then fail "the package holds files of the tests, benchmarks or sources"; fi
for page in "$root"/usr/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q '^\.TH KAVREL-' || fail "$(basename "$page") is no manual page"
done
[ "$(node -p "require('$addon/package.json').version")" = "$version" ] || fail "the addon's package is not version $version"
echo "$(wc -l < "$work/files") files"

echo "-- the programs, run from the unpacked package"
keys=$root/usr/bin/kavrel-keys
ocr=$root/usr/bin/kavrel-ocr
self_test=$("$keys" --self-test) || fail "kavrel-keys --self-test: $self_test"
[[ $(tail -n1 <<< "$self_test") =~ ^self-test\ ok\ ([0-9]+)/([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] ||
  fail "kavrel-keys --self-test: $self_test"
[ "$("$keys" --check)" = allowed ] || fail "kavrel-keys --check on $DISPLAY"
[ "$(env -u DISPLAY "$keys" --check)" = not-allowed ] || fail "kavrel-keys --check without a display"
echo "kavrel-keys: $(tail -n1 <<< "$self_test"); --check: allowed"

image=$source/ocr/samples/columns.png
read_text=$("$ocr" "$image") || fail "kavrel-ocr $image"
[ -n "$read_text" ] || fail "kavrel-ocr read nothing in $image"
[ "$read_text" = "$("$build/bin/kavrel-ocr" "$image")" ] || fail "the packaged kavrel-ocr reads otherwise than the built one"
"$ocr" --boxes "$image" | head -n1 | grep -qE '^\{"t":".+","top":[0-9.]+,"bottom":[0-9.]+\}$' || fail "kavrel-ocr --boxes"
status=0
message=$("$ocr" "$work/files" 2>&1 >/dev/null) || status=$?
[ "$status" = 2 ] && [ "$message" = "could not read image" ] || fail "kavrel-ocr on a text file: $status $message"
echo "kavrel-ocr: $(wc -l <<< "$read_text") lines of $(basename "$image")"
accented=$("$ocr" "$source/ocr/samples/classes/accents.png") || fail "kavrel-ocr on accented text"
grep -qx 'Mises à jour' <<< "$accented" || fail "the packaged kavrel-ocr reads no accents: $accented"
echo "kavrel-ocr: accents read with the packaged Latin model"

echo "-- the addon, loaded from where the package puts it"
node "$source/window_addon/tests/package_smoke.js" "$addon" || fail "the packaged addon"
