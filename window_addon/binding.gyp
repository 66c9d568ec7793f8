# Builds the addon from its sources where no prebuilt one fits the machine
# (node-gyp, run by node-gyp-build on install). Needs a C++20 compiler and
# the XCB development files (libxcb1-dev on Debian).
{
  "targets": [
    {
      "target_name": "kavrel_window",
      "sources": [
        "core/pinning.cpp",
        "node/kavrel_window.cpp",
        "node/space_watch.cpp",
        "linux/x11_display.cpp",
        "linux/x11_window_system.cpp",
        "linux/x11_space_observer.cpp",
        "linux/uncovered_area.cpp"
      ],
      "include_dirs": ["core", "node", "linux"],
      "cflags_cc!": ["-std=gnu++17", "-std=gnu++14", "-std=gnu++1y"],
      "cflags_cc": ["-std=c++20"],
      "cflags": ["-fvisibility=hidden"],
      "libraries": ["<!@(pkg-config --libs xcb)"]
    }
  ]
}
