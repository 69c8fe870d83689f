#pragma once
// Bullet's heap: its contact caches, pair tables, broadphase proxies and
// arrays are made and freed whenever two bodies meet or part, many times a
// frame. Its blocks are kept in free lists by size and handed out again, so a
// warm game makes no heap calls for them.
namespace bb::detail {

// Routes Bullet's aligned allocator through the free lists. Runs before main,
// ahead of any Bullet allocation (a block must be freed by the allocator that
// made it).
void UseRecyclingBulletMemory();

}  // namespace bb::detail
