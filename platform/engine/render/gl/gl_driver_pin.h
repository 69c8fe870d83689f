#pragma once
// Keeps the loaded OpenGL driver modules in memory for the rest of the process
// in address-sanitizer builds.
//
// Mesa's drivers keep a few small blocks (about 240 bytes) reachable only from
// their own globals and do not free them when the window's context goes and the
// driver is unloaded. Once unloaded, the leak checker at exit sees those blocks
// as lost and cannot even name the module they came from, so no suppression can
// match them. With the driver kept loaded the blocks stay reachable, and leaks
// of our own remain reported. Release builds unload the driver as usual.
namespace bb {

// Call once a GL context exists (the driver is loaded by then). Returns how many
// modules were pinned; always 0 without the address sanitizer.
int PinGlDriverForLeakCheck();

}  // namespace bb
