// The platform's notice of workspace changes. The observer runs on a thread
// of its own and never touches a JavaScript environment: it only calls
// `onChange`, once per change, in order.
#pragma once

namespace kavrel::window {

// Starts observing for the life of the process. While the platform cannot
// be observed (no display, or it went away), nothing is reported, and the
// observer waits for it to come back.
void startSpaceObserver(void (*onChange)());

}  // namespace kavrel::window
