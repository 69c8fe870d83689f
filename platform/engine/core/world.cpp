/*
 * Keeps a scene's objects and components alive and runs them frame by frame. Creating, waking and
 * enabling lead to the Awake, OnEnable and Start handlers, and Step then drives services, updates,
 * routines, delayed calls, destroys and scene switches in a fixed order. Handlers may create, stop
 * or destroy things while lists are being walked, so removal has two stages: entries are marked
 * dead, nulled or moved to graveyard_, and Step frees them and closes the gaps at its end. Between
 * BeginBuild and EndBuild, new objects are only gathered, and they wake together when the
 * outermost build ends.
 */
#include "platform/engine/core/world.h"

#include <algorithm>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb {

namespace {
// Slack for comparing summed frame times: something due at 1.0 still runs when the sum has reached
// only 0.9999995, because 1.0000005 is what gets compared.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Worlds nest like a stack: the newest becomes current, and the destructor hands back to the one
// before, but only if this world is still current.
World::World() {
  previous_ = current_;
  current_ = this;
}

World::~World() {
  // Set before any handler runs, so that code called during teardown can tell it from an ordinary
  // destroy.
  quitting_ = true;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i] && components_[i]->awoken_) components_[i]->OnApplicationQuit();
  // Tear every object down with its handlers, roots last-created first.
  while (!roots_.empty()) DestroyNow(roots_.back());
  // Must come before graveyard_ is cleared: KillTask lowers a counter in the owning component,
  // whose memory the graveyard may be holding.
  for (auto& t : tasks_) KillTask(t.get());
  tasks_.clear();
  graveyard_.clear();
  objects_.clear();
  serviceOrder_.clear();
  services_.clear();
  if (current_ == this) current_ = previous_;
}

namespace {
// Reused lists, one per nesting level (enable handlers may activate more
// objects), so that activating a warm pooled object allocates nothing.
template <class T>
class ScratchList {
 public:
  ScratchList() {
    auto& pool = Pool();
    // The vectors sit behind unique_ptr, so list_ stays valid when a deeper nesting level makes
    // the pool itself grow.
    if (Depth() == pool.size()) pool.push_back(std::make_unique<std::vector<T>>());
    list_ = pool[Depth()++].get();
  }
  // Clearing keeps the capacity and hands the next user an empty list. Instances must end in
  // reverse order of creation, as locals do, since Depth() is also the index of the next free
  // list.
  ~ScratchList() {
    list_->clear();
    --Depth();
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  std::vector<T>& operator*() { return *list_; }

 private:
  static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
    thread_local std::vector<std::unique_ptr<std::vector<T>>> pool;
    return pool;
  }
  static size_t& Depth() {
    thread_local size_t depth = 0;
    return depth;
  }
  std::vector<T>* list_;
};
}  // namespace

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  auto tr = std::make_unique<Transform>();
  tr->isTransform_ = true;
  tr->go_ = raw;
  static const size_t transformSlot = detail::TypeSlotOf(typeid(Transform));
  tr->typeSlot_ = transformSlot;
  // Counts as awake from the start, so the wake-up loops pass over the transform and call no Awake
  // on it.
  tr->awoken_ = true;
  raw->transform_ = tr.get();
  raw->components_.reserve(4);  // a transform and a few components in one allocation
  raw->components_.push_back(std::move(tr));
  // The slot is the object's index in objects_, which lets Unlist find it without a search;
  // Compact rewrites it when entries move.
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(go));
  if (parent) {
    parent->AddChild(raw->transform_);
    raw->transform_->parent_ = parent;
    raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(raw);
  }
  // During a build the object stays asleep until EndBuild. Outside one, an active object is marked
  // awake at once, so components attached to it afterwards wake as they arrive.
  if (building()) {
    built_.push_back(raw);
  } else if (raw->activeInHierarchy_) {
    raw->awoken_ = true;
  }
  return raw;
}

// Wakes the component now if its object is awake, active and not being destroyed. Otherwise
// clearing allAwoken_ makes the next WakeObject go through the components again and pick up this
// one.
void World::OnComponentAttached(GameObject* go, Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
  // componentTypes_ runs parallel to components_, index for index; both must grow and be compacted
  // together.
  componentTypes_.push_back(static_cast<uint32_t>(c->typeSlot_));
  if (building() || !go->awoken_ || !go->activeInHierarchy_ || go->destroyPending_) {
    go->allAwoken_ = false;
    return;
  }
  c->awoken_ = true;
  c->Awake();
  UpdateEnableState(c);
}

// Records the new state before calling the handler, so nested code already sees it. The first
// enable also queues Start; startQueued_ keeps a component that is switched off and on again
// before the next frame from being queued twice.
void World::FlipEnabled(Component* c, bool enable) {
  c->enableCalled_ = enable;
  if (!enable) {
    c->OnDisable();
    return;
  }
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
  c->OnEnable();
}

namespace {
// Flips the cached flags of the objects whose state changes and collects them;
// a subtree whose state does not change keeps its state below too.
void CollectChanged(GameObject* go, bool parentActive, std::vector<GameObject*>& changed,
                    void (*set)(GameObject*, bool)) {
  bool now = parentActive && go->activeSelf();
  // An unchanged node ends the descent. Switching a parent off skips a child that was already off
  // by itself, along with everything below it.
  if (now == go->activeInHierarchy()) return;
  set(go, now);
  changed.push_back(go);
  for (Transform* c : go->transform()->children()) CollectChanged(c->gameObject(), now, changed, set);
}

// Lists hold each entry once; the newest (what is most often destroyed or
// moved) sit at the back, so the search starts there.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  // The oldest entry is the one a first-in first-out pool takes back out.
  if (!list.empty() && list.front() == item) {
    list.erase(list.begin());
    return;
  }
  // Counts down with an unsigned index: the test reads i before lowering it, so the body sees size
  // - 1 down to 0 and an empty list is skipped.
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] == item) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Pre-order: the root first, then each child's subtree in order.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// One object, the usual pooled copy: no list to gather. The tree's case is
// apart so that this one stays small.
void World::ApplyActive(GameObject* go, bool now) {
  if (go->transform_->childCount() != 0) {
    ApplyActiveTree(go);
    return;
  }
  go->activeInHierarchy_ = now;
  // Only the flag changes during a build; EndBuild runs the handlers for the objects gathered in
  // it.
  if (building()) return;
  if (now) {
    WakeObject(go);
    return;
  }
  for (size_t i = 0; i < go->components_.size(); ++i) UpdateEnableState(go->components_[i].get());
  // Routines and delayed calls end with the deactivation. They are not paused, so activating the
  // object again does not bring them back.
  StopAllFor(go);
}

// Flips the flags of the whole subtree before any handler runs, so a handler that looks at a
// relative sees its final state. A root has no parent to ask and is treated as having an active
// one.
[[gnu::noinline]] void World::ApplyActiveTree(GameObject* go) {
  ScratchList<GameObject*> scratch;
  std::vector<GameObject*>& changed = *scratch;
  const Transform* p = go->transform_->parent_;
  const bool parentActive = !p || p->gameObject()->activeInHierarchy_;
  CollectChanged(go, parentActive, changed, [](GameObject* g, bool now) { g->activeInHierarchy_ = now; });
  if (changed.empty() || building()) return;
  if (go->activeInHierarchy_) {
    WakeObjects(changed);
  } else {
    for (GameObject* g : changed) {
      for (size_t i = 0; i < g->components_.size(); ++i) UpdateEnableState(g->components_[i].get());
      StopAllFor(g);
    }
  }
}

void World::AwakeObject(GameObject* go) {
  go->awoken_ = true;
  go->allAwoken_ = true;  // a component attached asleep by a handler clears it again
  // Goes by index because Awake may attach components and grow the list. Such a component is
  // normally woken on attachment, and the awoken_ test below then skips it.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (go->destroyPending_ || go->destroyed_) {  // destroyed during its own wake-up
      go->allAwoken_ = false;
      return;
    }
    Component* c = go->components_[i].get();
    if (c->awoken_ || c->destroyPending_) continue;
    c->awoken_ = true;
    c->Awake();
  }
}

void World::WakeObject(GameObject* go) {
  Ref<GameObject> r(go);  // a handler may destroy it
  if (r && r->activeInHierarchy_ && !r->allAwoken_) AwakeObject(r.get());
  // Asked again because Awake may have destroyed the object or switched it off, in which case its
  // components must not be enabled.
  if (!r || !r->activeInHierarchy_ || r->destroyPending_) return;
  for (size_t i = 0; i < r->components_.size() && r; ++i) UpdateEnableState(r->components_[i].get());
}

// Works in two passes, so that Awake has run across the batch before enabling starts: for A and B
// the order is A awake, B awake, A enabled, B enabled. An OnEnable can therefore rely on what its
// neighbours set up in Awake.
void World::WakeObjects(std::span<GameObject* const> objs) {
  if (objs.size() == 1) {
    WakeObject(objs[0]);
    return;
  }
  ScratchList<Ref<GameObject>> scratch;
  std::vector<Ref<GameObject>>& refs = *scratch;
  refs.assign(objs.begin(), objs.end());
  // AwakeObject skips awoken components, so a component added while its object was inactive wakes now.
  for (auto& r : refs)
    if (r && r->activeInHierarchy_ && !r->allAwoken_) AwakeObject(r.get());
  for (auto& r : refs) {
    if (!r || !r->activeInHierarchy_ || r->destroyPending_) continue;
    for (size_t i = 0; i < r->components_.size() && r; ++i) UpdateEnableState(r->components_[i].get());
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // Builds nest by count: with depth 2 the inner call lowers it to 1 and returns, and the outer
  // one reaches 0 and wakes everything gathered.
  if (--buildDepth_ > 0) return;
  // Swapped out (waking may build more); both lists keep their capacity.
  ScratchList<GameObject*> scratch;
  std::vector<GameObject*>& built = *scratch;
  built.swap(built_);
  WakeObjects(built);
}

void World::Reparent(Transform* t, Transform* newParent) {
  GameObject* go = t->gameObject();
  if (t->parent_) {
    t->parent_->RemoveChild(t);
  } else {
    EraseOne(roots_, go);
  }
  t->parent_ = newParent;
  if (newParent) {
    newParent->AddChild(t);
    // MarkSurviving puts the flag on roots, so an object that becomes a child gives up its own.
    // Detaching it later makes it a root without the flag.
    go->surviving_ = false;
  } else {
    roots_.push_back(go);
  }
  // Comes last because the active state depends on the new parent, which has to be linked by then.
  RefreshActive(go);
}

int World::RootIndex(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The index counts positions after the object has been taken out: moving A to 1 in A, B, C leaves
// B, C and then gives B, A, C. Out-of-range values are clamped, so a huge index means last.
void World::SetRootIndex(GameObject* go, int index) {
  std::erase(roots_, go);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, go);
}

void World::MarkSurviving(GameObject* go) {
  Transform* t = go->transform_;
  while (t->parent_) t = t->parent_;
  t->gameObject()->surviving_ = true;
}

// ---------------------------------------------------------------- destroy

void World::Destroy(Object* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  // Without a delay the object is marked at once, although it lives on until RunDestroys. The mark
  // keeps components attached in the meantime from waking.
  if (delay <= 0) obj->destroyPending_ = true;
  // Stores a handle, not a pointer, since the target may be gone by then. The due time is in
  // scaled game time: a delay of 0.5 asked for at 2.0 falls due at 2.5, and waits as long as
  // timeScale is 0.
  destroys_.push_back({obj->Handle(), Time::timeD + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* obj) { DestroyNow(obj); }

// The counters spare a scan of all tasks and delayed calls for components that have none.
void World::StopAllFor(GameObject* go) {
  for (auto& c : go->components_) {
    if (c->routineCount_ > 0) StopTasks(c.get(), {}, 0, true);
    if (c->invokeCount_ > 0) CancelInvokes(c.get(), {}, true);
  }
}

void World::Unlist(Component* c) {
  // The slot is nulled, not erased, so loops that are walking components_ by index keep their
  // place. Compact closes the gap later.
  if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
}

void World::Unlist(GameObject* go) {
  // Ownership moves to graveyard_, so the memory outlives the handlers that may still be running
  // on this object.
  if (go->slot_ < objects_.size() && objects_[go->slot_].get() == go)
    graveyard_.push_back(std::move(objects_[go->slot_]));
}

// Takes a subtree down in stages: mark all, disable all, call OnDestroy on all, then unlink and
// retire. The handlers of one object thus still find the others linked, unless a handler destroys
// something itself.
void World::DestroyObjectTree(GameObject* root) {
  ScratchList<GameObject*> treeScratch;
  std::vector<GameObject*>& tree = *treeScratch;
  CollectTree(root, tree);
  ScratchList<Ref<GameObject>> refScratch;
  std::vector<Ref<GameObject>>& refs = *refScratch;
  refs.assign(tree.begin(), tree.end());
  for (GameObject* g : tree) g->destroyPending_ = true;
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      if (c->enableCalled_) {
        // Cleared before the call, so that a destroy nested inside the handler does not call
        // OnDisable a second time.
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
    StopAllFor(r.get());
  }
  for (auto& r : refs) {
    if (!r) continue;
    for (size_t i = 0; i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      // Components that never had their Awake get no OnDestroy either.
      if (c->awoken_ && !c->isTransform_ && !c->destroyed_) c->OnDestroy();
    }
  }
  // A handler may have destroyed the root in a nested call, which has then done the unlinking
  // below.
  if (!root->IsAlive()) return;
  // Unlink and retire the whole tree.
  Transform* t = root->transform_;
  if (t->parent_)
    t->parent_->RemoveChild(t);
  else
    EraseOne(roots_, root);
  t->parent_ = nullptr;
  // Moves the change stamp on, so caches of world poses notice that the object has left its
  // parent.
  t->Touch();
  for (GameObject* g : tree) {
    if (!g->IsAlive()) continue;
    for (auto& c : g->components_) {
      c->Invalidate();
      c->destroyPending_ = true;
    }
    g->Invalidate();
    for (auto& c : g->components_) Unlist(c.get());
    Unlist(g);
  }
  needsCompact_ = true;
}

void World::DestroyNow(Object* obj) {
  if (!obj || obj->destroyed_) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectTree(go);
    return;
  }
  auto* c = dynamic_cast<Component*>(obj);
  if (!c) return;
  if (c->isTransform_) {  // destroying a transform destroys its object
    DestroyObjectTree(c->go_);
    return;
  }
  c->destroyPending_ = true;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  if (c->routineCount_ > 0) StopTasks(c, {}, 0, true);
  if (c->invokeCount_ > 0) CancelInvokes(c, {}, true);
  if (c->awoken_ && !c->destroyed_) c->OnDestroy();
  // OnDestroy may have led to this component being retired already; going on would retire it
  // twice.
  if (c->destroyed_) return;
  c->Invalidate();
  Unlist(c);
  auto& list = c->go_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Parked instead of freed, because the call may come from one of this component's own methods,
    // which still has to return.
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
  needsCompact_ = true;
}

void World::RunDestroys() {
  // Loop: destroy handlers may ask for more destroys this frame.
  for (int guard = 0; guard < 16; ++guard) {
    const double now = Time::timeD + kTimeEpsilon;
    ScratchList<detail::HandlePtr> scratch;
    std::vector<detail::HandlePtr>& due = *scratch;
    size_t kept = 0;  // the waiting ones stay in order, in place
    for (auto& d : destroys_) {
      // Splits the list in one pass: with due times 1, 3, 1, 4 and now at 2, both 1s go to due and
      // destroys_ keeps 3, 4. Handlers run only after the split, so they can append to destroys_
      // freely.
      if (d.at <= now)
        due.push_back(std::move(d.target));
      else
        destroys_[kept++] = std::move(d);
    }
    destroys_.erase(destroys_.begin() + static_cast<std::ptrdiff_t>(kept), destroys_.end());
    if (due.empty()) return;
    // A target may already be gone, with its parent or by an earlier destroy.
    for (auto& h : due)
      if (h->target) DestroyNow(h->target);
  }
}

// ---------------------------------------------------------------- routines

Coroutine World::StartTask(Component* owner, Routine routine, std::string_view name) {
  std::unique_ptr<detail::RoutineTask> task;
  if (!spareTasks_.empty()) {
    // A finished task's record, reset: the name keeps its buffer.
    task = std::move(spareTasks_.back());
    spareTasks_.pop_back();
    // The name is moved out before the record is overwritten, since the reset would otherwise drop
    // its buffer.
    std::string keep = std::move(task->name);
    *task = detail::RoutineTask{};
    task->name = std::move(keep);
  } else {
    task = std::make_unique<detail::RoutineTask>();
    task->name.reserve(47);  // room for the names routines have, so a reused record never grows its name
  }
  detail::RoutineTask* t = task.get();
  t->owner = owner;
  t->name.assign(name);
  t->id = ++nextTaskId_;
  // The task takes over the coroutine frame from here, and KillTask destroys it. The promise
  // points back at the task so the two can find each other.
  auto h = routine.release();
  h.promise().task = t;
  t->root = h;
  t->leaf = h;
  tasks_.push_back(std::move(task));
  ++owner->routineCount_;
  // Taken before the first resume, because the routine may run to its end inside that call.
  Coroutine id{t->id};
  ResumeTask(t);  // runs until its first wait, as engines do
  return id;
}

void World::ResumeTask(detail::RoutineTask* t) {
  // Wipes the previous wait. RunRoutines does not resume a task whose wait is None, so it
  // continues only after a new wait has been set.
  t->wait = detail::WaitKind::None;
  t->predicateFn = nullptr;
  t->running = true;
  t->leaf.resume();
  t->running = false;
  if (t->finished || t->dead) {
    t->dead = false;  // let KillTask free it now that it is not running
    KillTask(t);
  }
}

// Ends a task once; a null root marks one already freed, so repeated calls do nothing. The record
// stays in tasks_ until Compact, which keeps indices steady for loops in progress.
void World::KillTask(detail::RoutineTask* t) {
  if (t->root == nullptr) return;
  if (t->running) {  // stopped from inside itself: freed when it yields
    t->dead = true;
    return;
  }
  t->dead = true;
  if (t->owner) --t->owner->routineCount_;
  auto root = t->root;
  // Cleared before destroy(), which runs the destructors of the routine's locals: if one of them
  // stops this task again, the call returns at the top.
  t->root = nullptr;
  root.destroy();
  t->predicateFn = nullptr;
  needsCompact_ = true;
}

// Picks by owner and then by all, id or name. A nonzero id wins and the name is ignored; with id
// 0, an empty name and all false, nothing is stopped.
void World::StopTasks(Component* owner, std::string_view name, uint64_t id, bool all) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    detail::RoutineTask* t = tasks_[i].get();
    if (t->owner != owner || t->root == nullptr || (t->dead && !t->running)) continue;
    if (all || (id != 0 && t->id == id) || (id == 0 && !name.empty() && t->name == name)) KillTask(t);
  }
}

bool World::HasTask(const Component* owner, std::string_view name) const {
  for (auto& t : tasks_)
    if (t->owner == owner && t->root && !t->dead && t->name == name) return true;
  return false;
}

size_t World::routineCount() const {
  size_t n = 0;
  for (auto& t : tasks_) n += t->root && !t->dead;
  return n;
}

void World::RunRoutines(bool endOfFrame) {
  const int frame = Time::frameCount;
  const double now = Time::timeD + kTimeEpsilon;
  const double real = Time::unscaledTimeD + kTimeEpsilon;
  // The count is fixed at the start. Tasks added meanwhile have already run to their first wait in
  // StartTask and are not looked at until the next pass.
  for (size_t i = 0, n = tasks_.size(); i < n; ++i) {
    detail::RoutineTask* t = tasks_[i].get();
    if (!t->root || t->dead || t->running || frame < t->minFrame) continue;
    bool ready = false;
    switch (t->wait) {
      case detail::WaitKind::NextFrame: ready = !endOfFrame; break;
      case detail::WaitKind::GameTime: ready = !endOfFrame && now >= t->until; break;
      // Measured in unscaled time, so these waits run on while timeScale is 0 and GameTime waits
      // stand still.
      case detail::WaitKind::RealTime: ready = !endOfFrame && real >= t->until; break;
      case detail::WaitKind::Predicate: ready = !endOfFrame && t->predicate && t->predicate(t->predicateState); break;
      case detail::WaitKind::EndOfFrame: ready = endOfFrame; break;
      case detail::WaitKind::None: break;
    }
    // Checked once more because the predicate is foreign code and may have stopped its own task.
    if (ready && t->root && !t->dead) ResumeTask(tasks_[i].get());
  }
}

// ---------------------------------------------------------------- delayed calls

void World::AddInvoke(Component* owner, std::string name, std::function<void()> fn, float delay, float rate) {
  // A request from a component on an inactive object is dropped without notice.
  if (!owner->go_ || !owner->go_->activeInHierarchy_) return;
  invokes_.push_back({owner, std::move(name), std::move(fn), Time::timeD + std::max(0.0f, delay), rate, false});
  ++owner->invokeCount_;
}

void World::CancelInvokes(Component* owner, std::string_view name, bool all) {
  for (auto& inv : invokes_)
    if (!inv.dead && inv.owner == owner && (all || inv.name == name)) {
      // Only marked here, since this may be called from a callback inside RunInvokes; that method
      // erases the dead entries after its loop.
      inv.dead = true;
      --owner->invokeCount_;
      inv.fn = nullptr;
    }
}

bool World::HasInvoke(const Component* owner, std::string_view name) const {
  for (auto& inv : invokes_)
    if (!inv.dead && inv.owner == owner && inv.name == name) return true;
  return false;
}

void World::RunInvokes() {
  const double now = Time::timeD + kTimeEpsilon;
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    if (invokes_[i].dead || now < invokes_[i].at) continue;
    // Copied out, because the callback may add delayed calls and move the vector's storage, or
    // cancel itself and clear the stored function.
    std::function<void()> fn = invokes_[i].fn;
    // A negative rate means a single call. The entry is dead before its callback runs, so
    // HasInvoke no longer finds it from inside and the same name can be scheduled anew.
    if (invokes_[i].rate < 0) {
      invokes_[i].dead = true;
      --invokes_[i].owner->invokeCount_;
      invokes_[i].fn = nullptr;
    } else {
      // Steps from the due time, not from now, so late frames cause no drift. With rate 0.1, due
      // at 1.0 and now at 1.25, it fires once and moves to 1.1, then catches up by one call per
      // frame. A rate of 0 fires every frame.
      invokes_[i].at += invokes_[i].rate;
    }
    if (fn) fn();
  }
  std::erase_if(invokes_, [](const Invocation& inv) { return inv.dead; });
}

// ---------------------------------------------------------------- frame

void World::RunStarts() {
  while (!startQueue_.empty()) {
    ScratchList<Ref<Component>> scratch;
    std::vector<Ref<Component>>& refs = *scratch;
    refs.swap(startQueue_);
    for (auto& r : refs) {
      if (!r) continue;
      r->startQueued_ = false;
      // A component disabled before its Start is let go here; since startQueued_ is now false,
      // enabling it later queues it again.
      if (r->started_ || !r->enableCalled_) continue;
      r->started_ = true;
      r->Start();
    }
    // Components enabled by a Start run their Start next frame.
    break;
  }
}

// Moves entries and rewrites slots, so it must not run while a loop holds an index into these
// lists; Step calls it last.
void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Closing the gaps moves entries down: their slots follow.
  size_t kept = 0;
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]) {
      // With A, gap, C the last entry moves from slot 2 to slot 1, and its type moves along with
      // it.
      c->slot_ = kept;
      componentTypes_[kept] = componentTypes_[i];
      components_[kept++] = c;
    }
  components_.resize(kept);
  componentTypes_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[i]->slot_ = kept;
      if (kept != i) objects_[kept] = std::move(objects_[i]);
      ++kept;
    }
  objects_.resize(kept);
  kept = 0;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // Finished records go to spareTasks_ for StartTask to reuse, and the rest close up in order.
    // For finished, live, the live one is met at i = 1 with kept at 0 and moves to index 0.
    if (tasks_[i]->root == nullptr && !tasks_[i]->running)
      spareTasks_.push_back(std::move(tasks_[i]));
    else if (kept++ != i)
      tasks_[kept - 1] = std::move(tasks_[i]);
  }
  tasks_.resize(kept);
  std::erase_if(startQueue_, [](const Ref<Component>& r) { return !r; });
}

void World::Step(float unscaledDelta) {
  World* saved = current_;
  current_ = this;
  if (unscaledDelta < 0) unscaledDelta = 0;
  Time::unscaledDeltaTime = unscaledDelta;
  Time::unscaledTimeD += unscaledDelta;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeD);
  Time::realtimeSinceStartup = Time::unscaledTime;
  // The cap applies before the scale: a delta of 0.5 with a maximum of 0.1 and a scale of 2 gives
  // 0.2, while unscaled time still advances by the full 0.5.
  float dt = std::min(unscaledDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
  Time::deltaTime = dt;
  Time::timeD += dt;
  // Derived from the double sum each frame, so float rounding does not build up over a long run.
  Time::time = static_cast<float>(Time::timeD);
  ++Time::frameCount;

  for (auto* s : serviceOrder_) s->OnInput();
  for (auto* s : serviceOrder_) s->OnPhysics();
  // Runs ahead of the update loops, which skip components that have not started, so Start comes
  // before a component's first Update.
  RunStarts();
  // A type that keeps the base's empty handler is passed over unread: a scene of
  // ragdolls has a few dozen components a figure, most without one.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    if (detail::HasEmpty(componentTypes_[i], detail::kEmptyUpdate)) continue;
    Component* c = components_[i];
    if (c && c->started_ && c->enableCalled_) c->Update();
  }
  RunRoutines(false);
  RunInvokes();
  for (auto* s : serviceOrder_) s->OnTimers();
  for (auto* s : serviceOrder_) s->OnAnimate();
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    if (detail::HasEmpty(componentTypes_[i], detail::kEmptyLateUpdate)) continue;
    Component* c = components_[i];
    if (c && c->started_ && c->enableCalled_) c->LateUpdate();
  }
  for (auto* s : serviceOrder_) s->OnDraw();
  // Resumes only the tasks waiting for the end of the frame, after drawing and before this frame's
  // destroys.
  RunRoutines(true);
  RunDestroys();
  RunSceneSwitch();
  for (auto* s : serviceOrder_) s->OnFrameEnd();
  // Objects and components retired this frame are freed here, once the frame's handlers have
  // returned.
  graveyard_.clear();
  Compact();
  current_ = saved;
}

void World::SetApplicationPaused(bool paused) {
  // Reaches disabled components too, as long as they have had their Awake.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i] && components_[i]->awoken_) components_[i]->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- scenes

void World::RequestScene(const std::string& name, std::shared_ptr<AsyncOperation> op) {
  // Only noted here and carried out near the end of Step. One request is held at a time: a later
  // one replaces it.
  pendingScene_ = name;
  pendingOp_ = std::move(op);
}

void World::RunSceneSwitch() {
  if (pendingScene_.empty()) return;
  if (pendingOp_) {
    // A fresh operation is set to 0.9 in the first frame and can switch in the next, or whenever
    // allowSceneActivation turns true. A request without an operation switches in the same frame.
    if (pendingOp_->progress < 0.9f) {
      pendingOp_->progress = 0.9f;  // loaded; activation waits at least a frame
      return;
    }
    if (!pendingOp_->allowSceneActivation) return;
  }
  std::string name;
  // The request is taken out before the switch, so one made by handlers during it is kept for a
  // later frame instead of being wiped.
  name.swap(pendingScene_);
  auto op = std::move(pendingOp_);
  SwitchSceneNow(name);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

}  // namespace bb
