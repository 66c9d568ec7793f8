// The platform's notice of workspace changes. The observer runs on a thread
// of its own and never touches a JavaScript environment: it only calls
// `onChange`, once per change, in order.
#pragma once

namespace kavrel::window {

// False when the platform cannot be observed (no display); nothing is then
// ever reported.
bool startSpaceObserver(void (*onChange)());

}  // namespace kavrel::window
