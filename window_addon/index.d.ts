/**
 * A window's native handle as the host's window layer gives it
 * (`getNativeWindowHandle()`): a buffer whose first 8 bytes hold the window,
 * or a view inside it, in native byte order. On X11: the window id.
 */
export type WindowHandle = Buffer;

/** What `inspect` reads back from a window. */
export interface WindowInspection {
  /** The window level: 1000 once pinned, 0 for a normal window. */
  level: number;
  /** The collection behaviour flags: 266577 once pinned. */
  behavior: number;
  hidesOnDeactivate: boolean;
  canHide: boolean;
  /** Ordered in on screen, even if other windows cover it. */
  appVisible: boolean;
  /** Some part of the window can actually be seen. */
  occludedVisible: boolean;
}

/**
 * Shows the window on every workspace and beside full-screen applications,
 * keeps it on screen when the application is deactivated or hidden, and lifts
 * it to level 1000 (`raise`, default true) or sets level 0. With `front` true
 * it is also brought to the front of its level. Non-boolean flags keep their
 * defaults. False when the handle names no window; nothing is thrown.
 */
export function pin(handle: WindowHandle, raise?: boolean, front?: boolean): boolean;

/** The window's current values, or null when the handle names no window. */
export function inspect(handle: WindowHandle): WindowInspection | null;

/** 266577: the collection behaviour that `pin` sets. */
export function expectedBehavior(): number;

/** 1000: the level that `pin` sets by default. */
export function expectedLevel(): number;

/**
 * Calls `callback` with no arguments, once for every switch of the active
 * workspace. A later call replaces the callback; the watch keeps the event
 * loop alive for as long as the process runs.
 */
export function watchSpaces(callback: () => unknown): void;
