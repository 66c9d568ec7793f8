# Node.js releases as the npm registry has them (the node-linux-<arch>
# packages), kept in the user's cache so that each is fetched once.
# `node_release VERSION` prints the path of that version's node binary.
node_release() {
  local version=$1 arch cache dir tarball
  arch=$(node -p process.arch)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/kavrel/node
  dir=$cache/$version
  if [ ! -x "$dir/bin/node" ]; then
    mkdir -p "$cache"
    rm -rf "$dir.partial"
    tarball=$(cd "$cache" && npm pack --silent "node-linux-$arch@$version") || return 1
    mkdir "$dir.partial"
    tar xzf "$cache/$tarball" -C "$dir.partial" --strip-components=1 || return 1
    rm -f "$cache/$tarball"
    mv "$dir.partial" "$dir"
  fi
  echo "$dir/bin/node"
}
