#include "platform/engine/physics/physics_world.h"

#include <algorithm>
#include <memory>

#include "platform/engine/physics/box_overlap.h"
#include "platform/engine/physics/bullet_memory.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/physics/physics_internal.h"

namespace bb {

namespace detail {

namespace {

// Before main, so that no Bullet block is made by another allocator.
const bool kRecyclingBulletMemory = (UseRecyclingBulletMemory(), true);

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

btTransform PoseOf(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// The inertia of the shape's bounding box at rest, as a compound of the shape
// gives it: a body keeps the same spin whether or not it is wrapped.
btVector3 BoxInertia(const btCollisionShape& shape, float mass) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 l = hi - lo;
  float x2 = l.x() * l.x(), y2 = l.y() * l.y(), z2 = l.z() * l.z();
  return btVector3(y2 + z2, x2 + z2, x2 + y2) * (mass / 12.0f);
}

// Contacts of one object against registered colliders (penetration only).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  int mask;
  bool triggers;
  std::vector<Collider*>& found;  // the caller's list, cleared here: triggers reuse one every step
  const ColliderProxy* selfBox;   // set when `self` is a collider's box: box pairs are decided here
  OverlapCallback(const btCollisionObject* s, int m, bool t, std::vector<Collider*>& out,
                  const ColliderProxy* box = nullptr)
      : self(s), mask(m), triggers(t), found(out), selfBox(box) {
    found.clear();
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<Collider*>(obj->getUserPointer());
    if (!c || obj == self) return false;
    if (!triggers && c->isTrigger()) return false;
    if (!LayerMask::Contains(mask, c->gameObject()->layer)) return false;
    const ColliderProxy* other = PhysicsImpl::ProxyOf(c);
    if (selfBox && other && other->desc.type == ColliderShape::Box) {
      // Two boxes: a separating-axis test instead of Bullet's contact points,
      // which for a box inside a box (a crate in its node) run a deep EPA every step.
      if (BoxesOverlap(selfBox->pos, selfBox->rot, HalfExtents(*selfBox), other->pos, other->rot,
                       HalfExtents(*other)) &&
          std::find(found.begin(), found.end(), c) == found.end())
        found.push_back(c);
      return false;
    }
    return true;
  }
  static Vector3 HalfExtents(const ColliderProxy& p) {
    return FromBt(static_cast<const btBoxShape*>(p.shape.get())->getHalfExtentsWithMargin());
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
    auto* c = static_cast<Collider*>(other->getUserPointer());
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d, Vector3 s) {
  constexpr float kMin = 1e-3f;
  switch (d.type) {
    case ColliderShape::Box: {
      Vector3 h = Vector3::Scale(Abs(d.size), s) * 0.5f;
      auto box = std::make_unique<btBoxShape>(btVector3(std::max(h.x, kMin), std::max(h.y, kMin), std::max(h.z, kMin)));
      // Bullet's margin would round the corners of thin level boxes.
      box->setMargin(std::min(0.04f, std::max(kMin, std::min({h.x, h.y, h.z}) * 0.5f)));
      return box;
    }
    case ColliderShape::Sphere: {
      float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
      return std::make_unique<btSphereShape>(std::max(r, kMin));
    }
    case ColliderShape::Capsule: {
      int axis = std::clamp(d.direction, 0, 2);
      float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
      float across = axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
      float r = std::max(std::fabs(d.radius) * across, kMin);
      float cyl = std::max(std::fabs(d.height) * along - 2 * r, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
  }
  return std::make_unique<btSphereShape>(kMin);
}

void SteppingWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

btRigidBody* BulletBody(Rigidbody* rb) {
  BodyProxy* bp = rb ? PhysicsImpl::ProxyOf(rb) : nullptr;
  return bp && !bp->kinematic ? bp->body.get() : nullptr;
}

void PhysicsImpl::Sync(bool forStep) {
  SyncPoses(forStep);
  if (!forStep) FlushAabbs();
}

void PhysicsImpl::FlushAabbs() {
  for (BodyProxy* bp : aabbPending) {
    bp->aabbPending = false;
    if (bp->body) world.updateSingleAabb(bp->body.get());
  }
  aabbPending.clear();
}

void PhysicsImpl::SyncPoses(bool forStep) {
  if (!dirty && Transform::changeStamp() == syncedStamp) return;
  bool full = dirty;
  dirty = false;
  rebuild.clear();

  for (auto& up : colliders) {
    ColliderProxy& p = *up;
    Collider* c = p.collider;
    Transform* t = p.transform;
    // Nothing on its parent chain changed since the last sync: pose and scale are as synced.
    if (!full && p.posed && !t->ChangedSince(syncedStamp)) continue;
    Vector3 scale = Abs(t->lossyScale());
    if (full) {
      Rigidbody* rb = c->attachedRigidbody();
      Rigidbody* body = rb && ProxyOf(rb) ? rb : nullptr;
      if (body != p.body) {
        if (p.body && ProxyOf(p.body)) QueueRebuild(ProxyOf(p.body));
        p.body = body;
      }
      ShapeDesc desc = c->shapeDesc();
      if (!p.shape || !(desc == p.desc) || !Near(scale, p.scale)) {
        if (p.group) world.removeCollisionObject(&p.object);
        p.group = 0;
        p.desc = desc;
        p.scale = scale;
        p.shape = MakeShape(desc, scale);
        p.object.setCollisionShape(p.shape.get());
        if (p.body) QueueRebuild(ProxyOf(p.body));
      }
      if (p.trigger != c->isTrigger()) {
        p.trigger = c->isTrigger();
        if (p.body) QueueRebuild(ProxyOf(p.body));
      }
      // A body's shapes touch through its Bullet body; the collider stays for queries.
      int group = (c->isTrigger() || p.body) ? kGroupQuery : kGroupSolid;
      if (!p.carried && group != p.group) {
        if (p.group) world.removeCollisionObject(&p.object);
        AddQueryObject(p, group);
      }
    } else if (!Near(scale, p.scale)) {
      p.scale = scale;
      p.shape = MakeShape(p.desc, scale);
      p.object.setCollisionShape(p.shape.get());
      p.posed = false;
      if (p.body) QueueRebuild(ProxyOf(p.body));
    }
    Vector3 pos;
    Quaternion rot;
    t->GetPositionAndRotation(pos, rot);
    if (!(p.desc.center == Vector3::zero())) pos = t->TransformPoint(p.desc.center);
    if (!p.posed || !Near(pos, p.pos) || !Near(rot, p.rot)) {
      p.pos = pos;
      p.rot = rot;
      p.posed = true;
      if (p.group) {  // a carried collider's box is its body's
        p.object.setWorldTransform(PoseOf(pos, rot));
        world.updateSingleAabb(&p.object);
      }
      // A kinematic body's shape follows a collider that moved on it (an animated child).
      if (p.body && t != p.body->transform() && ProxyOf(p.body) && ProxyOf(p.body)->kinematic) {
        Transform* bt = p.body->transform();
        Quaternion inv = bt->rotation().Inverse();
        if (!Near(inv * (pos - bt->position()), p.inBodyPos) || !Near(inv * rot, p.inBodyRot))
          QueueRebuild(ProxyOf(p.body));
      }
    }
  }

  if (full)
    for (auto& bp : bodies)
      if (bp->needsRebuild) QueueRebuild(bp.get());
  for (BodyProxy* bp : rebuild) {
    bp->queued = false;
    RebuildBody(*bp);
  }
  rebuild.clear();
  if (full) UpdateJoints();

  // A dynamic body whose transform was set by game code jumps there; a
  // kinematic one moves there, pushing what it meets at the speed of its move
  // over the step (Bullet works that out from the last step's pose), unless
  // the move is too long to be one: then it jumps too.
  constexpr float kKinematicJump = 1.0f;
  for (auto& bp : bodies) {
    if (!bp->body) continue;
    Transform* t = bp->transform;
    if (!full && !t->ChangedSince(syncedStamp)) continue;
    Vector3 pos;
    Quaternion rot;
    t->GetPositionAndRotation(pos, rot);
    if (!Near(pos, bp->writtenPos) || !Near(rot, bp->writtenRot)) {
      btRigidBody& b = *bp->body;
      b.setWorldTransform(PoseOf(pos, rot));
      if (!bp->kinematic) {
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.activate(true);
      } else if ((pos - FromBt(b.getInterpolationWorldTransform().getOrigin())).sqrMagnitude() >
                 kKinematicJump * kKinematicJump) {
        b.setInterpolationWorldTransform(b.getWorldTransform());
      }
      if (!bp->kinematic || !forStep) {
        world.updateSingleAabb(&b);
      } else if (!bp->aabbPending) {
        bp->aabbPending = true;
        aabbPending.push_back(bp.get());
      }
      bp->writtenPos = pos;
      bp->writtenRot = rot;
    }
  }
  syncedStamp = Transform::changeStamp();
}

void PhysicsImpl::AddQueryObject(ColliderProxy& p, int group) {
  Transform* t = p.transform;
  p.group = group;
  int mask = group == kGroupSolid ? kGroupBody : 0;
  p.object.setCollisionFlags(group == kGroupSolid ? btCollisionObject::CF_STATIC_OBJECT
                                                  : btCollisionObject::CF_NO_CONTACT_RESPONSE);
  p.object.setWorldTransform(PoseOf(t->TransformPoint(p.desc.center), t->rotation()));
  world.addCollisionObject(&p.object, group, mask);
  // Out of Bullet's per-step bounding-box pass (it would visit every wall
  // each step): the sync moves the box whenever the collider moves.
  p.object.forceActivationState(DISABLE_SIMULATION);
  p.posed = false;
}

void PhysicsImpl::QueueRebuild(BodyProxy* bp) {
  if (bp->queued) return;
  bp->queued = true;
  rebuild.push_back(bp);
}

void PhysicsImpl::RebuildBody(BodyProxy& bp) {
  bp.needsRebuild = false;
  Rigidbody* rb = bp.rb;
  Vector3 keepVel = rb->velocity_, keepAng = rb->angularVelocity_;
  if (bp.body) {
    DetachJoints(bp.body.get());
    // From a kinematic body too: one set free carries on at the speed it was moved.
    keepVel = FromBt(bp.body->getLinearVelocity());
    keepAng = FromBt(bp.body->getAngularVelocity());
    world.removeRigidBody(bp.body.get());
    bp.body.reset();
  }
  rb->velocity_ = keepVel;
  rb->angularVelocity_ = keepAng;
  // Colliders the old body stood for get their own query objects back.
  for (auto& up : colliders)
    if (up->carried && up->body == rb) {
      up->carried = false;
      AddQueryObject(*up, kGroupQuery);
    }
  bp.children.clear();
  bp.compound.reset();
  const bool kinematic = rb->isKinematic();
  bp.kinematic = kinematic;

  Transform* t = rb->transform();
  Vector3 bodyPos = t->position();
  Quaternion bodyRot = t->rotation();
  Quaternion inv = bodyRot.Inverse();
  struct Part {
    ColliderProxy* proxy;
    Vector3 pos;
    Quaternion rot;
  };
  int count = 0;
  Part only{};
  for (auto& up : colliders) {
    ColliderProxy& p = *up;
    if (p.body != rb || p.collider->isTrigger()) continue;
    Transform* ct = p.transform;
    only = {&p, inv * (ct->TransformPoint(p.desc.center) - bodyPos), inv * ct->rotation()};
    p.inBodyPos = only.pos;
    p.inBodyRot = only.rot;
    ++count;
  }
  bp.solid = count > 0;
  if (kinematic && !bp.solid) return;  // nothing for it to push
  btCollisionShape* shape = nullptr;
  if (count == 1 && only.pos.sqrMagnitude() < 1e-12f && Near(only.rot, Quaternion::identity())) {
    // One shape at the body's own pose, the usual case: the body is that shape,
    // with no compound around it (cheaper contacts, no per-pair caches).
    bp.children.push_back(MakeShape(only.proxy->desc, only.proxy->scale));
    shape = bp.children.back().get();
  } else {
    bp.compound = std::make_unique<btCompoundShape>();
    for (auto& up : colliders) {
      ColliderProxy& p = *up;
      if (p.body != rb || p.collider->isTrigger()) continue;
      Transform* ct = p.transform;
      Vector3 lp = inv * (ct->TransformPoint(p.desc.center) - bodyPos);
      Quaternion lr = inv * ct->rotation();
      bp.children.push_back(MakeShape(p.desc, p.scale));
      bp.compound->addChildShape(PoseOf(lp, lr), bp.children.back().get());
    }
    if (!bp.solid) {
      // A body without shapes still falls; it just touches nothing.
      bp.children.push_back(std::make_unique<btSphereShape>(0.05f));
      bp.compound->addChildShape(btTransform::getIdentity(), bp.children.back().get());
    }
    shape = bp.compound.get();
  }
  // One shape at the body's own pose: the body's Bullet object answers the
  // queries for the collider too, one broadphase entry to move instead of two.
  ColliderProxy* carry = bp.compound ? nullptr : only.proxy;
  auto carryQueries = [&] {
    if (!carry) return;
    if (carry->group) world.removeCollisionObject(&carry->object);
    carry->group = 0;
    carry->carried = true;
    bp.body->setUserPointer(carry->collider);
  };
  if (kinematic) {
    // Infinitely heavy, moved only by its transform, never asleep, touching only dynamic bodies.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape, btVector3(0, 0, 0));
    info.m_startWorldTransform = PoseOf(bodyPos, bodyRot);
    info.m_friction = 0.6f;
    bp.body = std::make_unique<btRigidBody>(info);
    bp.body->setCollisionFlags(bp.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    bp.body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bp.body.get(), kGroupSolid, kGroupBody);
    carryQueries();
    bp.writtenPos = bodyPos;
    bp.writtenRot = bodyRot;
    return;
  }
  float mass = std::max(rb->mass(), 1e-4f);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, BoxInertia(*shape, mass));
  info.m_startWorldTransform = PoseOf(bodyPos, bodyRot);
  info.m_linearDamping = std::clamp(rb->drag(), 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(rb->angularDrag(), 0.0f, 1.0f);
  info.m_friction = 0.6f;
  bp.body = std::make_unique<btRigidBody>(info);
  bp.body->setLinearVelocity(ToBt(keepVel));
  bp.body->setAngularVelocity(ToBt(keepAng));
  if (rb->freezeRotation()) bp.body->setAngularFactor(0);
  world.addRigidBody(bp.body.get(), kGroupBody, bp.solid ? (kGroupSolid | kGroupBody) : 0);
  bp.body->setGravity(rb->useGravity() ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
  if (bp.solid) carryQueries();
  bp.writtenPos = bodyPos;
  bp.writtenRot = bodyRot;
}

void PhysicsImpl::UpdateTriggers() {
  std::vector<TriggerPair>& now = pairsScratch;
  now.clear();
  for (auto& up : colliders) {
    ColliderProxy& p = *up;
    Collider* trig = p.collider;
    if (!trig->isTrigger() || !p.group) continue;
    OverlapCallback cb(&p.object, LayerMask::Everything, true, overlapScratch,
                       p.desc.type == ColliderShape::Box ? &p : nullptr);
    world.contactTest(&p.object, cb);
    Rigidbody* trb = trig->attachedRigidbody();
    for (Collider* other : cb.found) {
      if (other->gameObject() == trig->gameObject()) continue;
      Rigidbody* orb = other->attachedRigidbody();
      if (trb && trb == orb) continue;
      // As engines do: a trigger reports when one side moves as a body or a controller.
      bool reports = trb || orb || trig->isCharacterController() || other->isCharacterController();
      if (!reports) continue;
      uint64_t ia = trig->GetInstanceID(), ib = other->GetInstanceID();
      now.push_back({ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia), PairState{trig, other}, now.size()});
    }
  }
  // Two triggers inside each other are found from both sides: the first found speaks for the pair.
  std::sort(now.begin(), now.end(), [](const TriggerPair& x, const TriggerPair& y) {
    return x.key != y.key ? x.key < y.key : x.found < y.found;
  });
  now.erase(
      std::unique(now.begin(), now.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
      now.end());
  // Both lists are ordered by key: the pairs that ended (heard first), then those that began.
  auto has = [](const std::vector<TriggerPair>& list, const TriggerPair& p) {
    return std::binary_search(list.begin(), list.end(), p,
                              [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
  };
  std::vector<TriggerEvent> events;
  events.swap(eventScratch);  // a handler that steps again gets a list of its own
  events.clear();
  for (const TriggerPair& p : pairs)
    if (!has(now, p)) events.push_back({p.state.a, p.state.b, false});
  for (const TriggerPair& p : now)
    if (!has(pairs, p)) events.push_back({p.state.a, p.state.b, true});
  pairs.swap(now);

  std::vector<Ref<Component>> comps;
  comps.swap(componentScratch);
  auto deliver = [&comps](Collider* self, Collider* other, bool enter) {
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
      targets[1] = rb->gameObject();
    for (GameObject* go : targets) {
      if (!go || !go->activeInHierarchy() || go->IsDestroyPending()) continue;
      comps.clear();
      for (auto& comp : go->components()) comps.emplace_back(comp.get());
      for (auto& comp : comps) {
        if (!comp || comp->IsDestroyPending()) continue;
        if (enter)
          comp->OnTriggerEnter(other);
        else
          comp->OnTriggerExit(other);
      }
    }
  };
  for (auto& e : events) {
    if (!e.a || !e.b) continue;
    if (e.enter && (!ProxyOf(e.a.get()) || !ProxyOf(e.b.get()))) continue;  // left during the dispatch
    deliver(e.a.get(), e.b.get(), e.enter);
    if (e.a && e.b) deliver(e.b.get(), e.a.get(), e.enter);
  }
  events.clear();
  eventScratch.swap(events);
  comps.clear();
  componentScratch.swap(comps);
}

void PhysicsImpl::DropPairsOf(Collider* c) {
  uint64_t id = c->GetInstanceID();
  std::vector<Ref<Collider>> others;
  std::erase_if(pairs, [&](const TriggerPair& p) {
    if (p.key.first != id && p.key.second != id) return false;
    others.push_back(p.state.a.get() == c ? p.state.b : p.state.a);
    return true;
  });
  World* w = World::CurrentOrNull();
  if (!w || w->quitting()) return;
  // The side that stays hears the exit; the leaving side is being switched off.
  for (auto& o : others) {
    if (!o || !ProxyOf(o.get())) continue;
    GameObject* go = o->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& comp : go->components()) comps.emplace_back(comp.get());
    for (auto& comp : comps)
      if (comp && !comp->IsDestroyPending()) comp->OnTriggerExit(c);
  }
}

}  // namespace detail

using detail::PhysicsImpl;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsImpl>()) {
  impl_->gravity = Physics::gravity;
  impl_->world.setGravity(detail::ToBt(Physics::gravity));
  // Only simulated bodies need their boxes refreshed by the step; colliders are posed by Sync.
  impl_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& jp : impl_->joints) {
    if (jp->constraint) impl_->world.removeConstraint(jp->constraint.get());
    PhysicsImpl::ProxyOf(jp->joint) = nullptr;
  }
  for (auto& bp : impl_->bodies) {
    if (bp->body) impl_->world.removeRigidBody(bp->body.get());
    PhysicsImpl::ProxyOf(bp->rb) = nullptr;
  }
  for (auto& p : impl_->colliders) {
    if (p->group) impl_->world.removeCollisionObject(&p->object);
    PhysicsImpl::ProxyOf(p->collider) = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider* c) {
  if (PhysicsImpl::ProxyOf(c)) return;
  std::unique_ptr<detail::ColliderProxy> p;
  if (!impl_->spareColliders.empty()) {
    p = std::move(impl_->spareColliders.back());
    impl_->spareColliders.pop_back();
  } else {
    p = std::make_unique<detail::ColliderProxy>();
  }
  p->collider = c;
  p->transform = c->transform();
  p->object.setUserPointer(c);
  PhysicsImpl::ProxyOf(c) = p.get();
  impl_->colliders.push_back(std::move(p));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
  detail::ColliderProxy* p = PhysicsImpl::ProxyOf(c);
  if (!p) return;
  if (p->group) impl_->world.removeCollisionObject(&p->object);
  if (p->carried && p->body) {
    // Its body no longer stands for it, and its shape is gone from the body.
    if (detail::BodyProxy* bp = PhysicsImpl::ProxyOf(p->body)) {
      if (bp->body) bp->body->setUserPointer(nullptr);
      bp->needsRebuild = true;
    }
  }
  PhysicsImpl::ProxyOf(c) = nullptr;
  std::unique_ptr<detail::ColliderProxy> keep;
  auto& v = impl_->colliders;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == p) {
      keep = std::move(*it);
      v.erase(it);
      break;
    }
  impl_->dirty = true;
  if (keep) {
    // Back to a fresh proxy in the same memory; its shape goes back to Bullet's free lists.
    std::destroy_at(keep.get());
    std::construct_at(keep.get());
    impl_->spareColliders.push_back(std::move(keep));
  }
  impl_->DropPairsOf(c);
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (PhysicsImpl::ProxyOf(rb)) return;
  std::unique_ptr<detail::BodyProxy> bp;
  if (!impl_->spareBodies.empty()) {
    bp = std::move(impl_->spareBodies.back());
    impl_->spareBodies.pop_back();
  } else {
    bp = std::make_unique<detail::BodyProxy>();
  }
  bp->rb = rb;
  bp->transform = rb->transform();
  PhysicsImpl::ProxyOf(rb) = bp.get();
  impl_->bodies.push_back(std::move(bp));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  detail::BodyProxy* bp = PhysicsImpl::ProxyOf(rb);
  if (!bp) return;
  if (bp->body) {
    impl_->DetachJoints(bp->body.get());
    if (!bp->kinematic) {
      rb->velocity_ = detail::FromBt(bp->body->getLinearVelocity());
      rb->angularVelocity_ = detail::FromBt(bp->body->getAngularVelocity());
    }
    impl_->world.removeRigidBody(bp->body.get());
  }
  PhysicsImpl::ProxyOf(rb) = nullptr;
  auto& v = impl_->bodies;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == bp) {
      // Kept for the next body; the shape list keeps its room.
      std::unique_ptr<detail::BodyProxy> keep = std::move(*it);
      v.erase(it);
      keep->body.reset();
      keep->kinematic = false;
      keep->compound.reset();
      keep->children.clear();
      keep->rb = nullptr;
      keep->transform = nullptr;
      keep->solid = false;
      keep->needsRebuild = true;
      keep->writtenPos = {};
      keep->writtenRot = {};
      if (keep->queued) std::erase(impl_->rebuild, keep.get());
      keep->queued = false;
      if (keep->aabbPending) std::erase(impl_->aabbPending, keep.get());
      keep->aabbPending = false;
      impl_->spareBodies.push_back(std::move(keep));
      break;
    }
  for (auto& p : impl_->colliders)
    if (p->body == rb) {
      p->body = nullptr;
      p->carried = false;  // the next sync gives it its own query object again
    }
  impl_->dirty = true;
}

void PhysicsWorld::Add(Joint* j) {
  if (PhysicsImpl::ProxyOf(j)) return;
  auto jp = std::make_unique<detail::JointProxy>();
  jp->joint = j;
  PhysicsImpl::ProxyOf(j) = jp.get();
  impl_->joints.push_back(std::move(jp));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Joint* j) {
  detail::JointProxy* jp = PhysicsImpl::ProxyOf(j);
  if (!jp) return;
  if (jp->constraint) impl_->world.removeConstraint(jp->constraint.get());
  PhysicsImpl::ProxyOf(j) = nullptr;
  std::erase_if(impl_->joints, [jp](auto& p) { return p.get() == jp; });
}

void PhysicsWorld::MarkDirty() { impl_->dirty = true; }

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

int PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::OnPhysics() {
  float fixed = std::max(Time::fixedDeltaTime, 1e-4f);
  impl_->accumulator += Time::deltaTime;
  int guard = 0;
  while (impl_->accumulator >= fixed - 1e-6 && guard++ < 32) {
    impl_->accumulator -= fixed;
    Simulate(fixed);
  }
  if (impl_->accumulator < 0) impl_->accumulator = 0;
}

void PhysicsWorld::Simulate(float dt) {
  PhysicsImpl& im = *impl_;
  im.Sync(true);
  beforeStep.Raise(dt);
  im.Sync(true);  // the step's listeners may have moved or changed bodies
  if (!(Physics::gravity == im.gravity)) {
    // Bodies get it when built and when their gravity is switched; this is for a new one.
    im.gravity = Physics::gravity;
    im.world.setGravity(detail::ToBt(im.gravity));
    for (auto& bp : im.bodies)
      if (bp->body && !bp->kinematic)
        bp->body->setGravity(bp->rb->useGravity() ? detail::ToBt(im.gravity) : btVector3(0, 0, 0));
  }
  im.world.stepSimulation(dt, 0, dt);
  // The step refreshed every box of a body awake, the kinematic ones among them.
  for (detail::BodyProxy* bp : im.aabbPending) bp->aabbPending = false;
  im.aabbPending.clear();
  ++im.steps;
  for (auto& bp : im.bodies) {
    if (!bp->body || bp->kinematic || !bp->body->isActive()) continue;
    const btTransform& tr = bp->body->getWorldTransform();
    Transform* t = bp->transform;
    t->SetPositionAndRotation(detail::FromBt(tr.getOrigin()), detail::FromBt(tr.getRotation()));
    bp->writtenPos = t->position();
    bp->writtenRot = t->rotation();
  }
  im.Sync();
  im.UpdateTriggers();
}

namespace {

// Exact ray tests for boxes and spheres (Bullet's general convex ray cast is
// several times slower); capsules go through Bullet. A ray starting inside a
// shape does not hit it.
bool RayBox(Vector3 lo, Vector3 ld, Vector3 h, float maxT, float& t, Vector3& n) {
  float o[3] = {lo.x, lo.y, lo.z}, d[3] = {ld.x, ld.y, ld.z}, e[3] = {h.x, h.y, h.z};
  float tin = -Mathf::Infinity, tout = maxT;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > e[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv;
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tin) {
      tin = t1;
      axis = i;
      sign = s;
    }
    tout = std::min(tout, t2);
    if (tin > tout) return false;
  }
  if (axis < 0 || tin < 0) return false;
  t = tin;
  n = {axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  return true;
}

bool RaySphere(Vector3 lo, Vector3 d, float r, float maxT, float& t, Vector3& n) {
  float b = Vector3::Dot(lo, d);
  float c = lo.sqrMagnitude() - r * r;
  if (c < 0) return false;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return false;
  float tt = -b - std::sqrt(disc);
  if (tt < 0 || tt > maxT) return false;
  t = tt;
  n = (lo + d * tt) / r;
  return true;
}

struct BroadRay : btBroadphaseRayCallback {
  Vector3 origin, dir;
  int mask;
  const Collider* ignore;
  float best;
  Collider* hit = nullptr;
  Vector3 normal;
  BroadRay(Vector3 o, Vector3 d, float len, int m, const Collider* i)
      : origin(o), dir(d), mask(m), ignore(i), best(len) {
    float dd[3] = {d.x, d.y, d.z};
    for (int k = 0; k < 3; ++k) {
      m_rayDirectionInverse[k] = dd[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / dd[k];
      m_signs[k] = m_rayDirectionInverse[k] < 0;
    }
    m_lambda_max = len;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* c = static_cast<Collider*>(obj->getUserPointer());
    if (!c || c == ignore || c->isTrigger() || !LayerMask::Contains(mask, c->gameObject()->layer)) return true;
    detail::ColliderProxy* p = detail::PhysicsImpl::ProxyOf(c);
    if (!p) return true;
    float t = 0;
    Vector3 n;
    bool got = false;
    Quaternion inv = p->rot.Inverse();
    Vector3 lo = inv * (origin - p->pos), ld = inv * dir;
    if (p->desc.type == ColliderShape::Box) {
      auto* box = static_cast<btBoxShape*>(p->shape.get());
      got = RayBox(lo, ld, detail::FromBt(box->getHalfExtentsWithMargin()), best, t, n);
      n = p->rot * n;
    } else if (p->desc.type == ColliderShape::Sphere) {
      got = RaySphere(lo, ld, static_cast<btSphereShape*>(p->shape.get())->getRadius(), best, t, n);
      n = p->rot * n;
    } else {
      btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * best);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
      btCollisionWorld::rayTestSingle(a, b, obj, p->shape.get(), obj->getWorldTransform(), cb);
      if (cb.hasHit()) {
        got = true;
        t = cb.m_closestHitFraction * best;
        n = detail::FromBt(cb.m_hitNormalWorld);
      }
    }
    if (got && t < best) {
      best = t;
      hit = c;
      normal = n;
    }
    return true;
  }
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                           const Collider* ignore) {
  Vector3 dir = direction.normalized();
  if (dir.sqrMagnitude() < 0.5f || !(maxDistance > 0)) return false;
  impl_->Sync();
  float len = std::min(maxDistance, 100000.0f);
  BroadRay cb(origin, dir, len, layerMask, ignore);
  impl_->broadphase.rayTest(detail::ToBt(origin), detail::ToBt(origin + dir * len), cb);
  if (!cb.hit) return false;
  hit.point = origin + dir * cb.best;
  hit.normal = cb.normal.normalized();
  hit.distance = cb.best;
  hit.collider = cb.hit;
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask, bool includeTriggers) {
  impl_->Sync();
  btSphereShape shape(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(center)));
  std::vector<Collider*> found;
  detail::OverlapCallback cb(&probe, layerMask, includeTriggers, found);
  impl_->world.contactTest(&probe, cb);
  return found;
}

}  // namespace bb
