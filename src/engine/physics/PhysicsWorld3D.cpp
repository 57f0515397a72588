#include "engine/physics/PhysicsWorld3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Thinner than this, a box would be narrower than Bullet's collision margin around it.
constexpr float kMinSide = 0.01f;
constexpr float kMargin = 0.004f;

btVector3 Bt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

btTransform Pose(const Transform& t) {
  const Quaternion q = t.rotation();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.position()));
}

// How an object takes part: a fixed box, a body moved by its Transform, or a body moved by the
// physics.
enum class Kind { Fixed, Kinematic, Dynamic };

// The Bullet body of one object, made of its Rigidbody, its BoxCollider or both.
struct Entry {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  BoxCollider* box = nullptr;
  btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btRigidBody> rb;
  bool inWorld = false;
  Kind kind = Kind::Fixed;
  bool collides = false;
  btVector3 scaling{1, 1, 1};
  // The pose last written back, to tell when the game has moved the object since.
  Vector3 writtenPosition;
  Quaternion writtenRotation;
};

}  // namespace

struct PhysicsWorld3D::Bullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btEmptyShape empty;
  // In the order the objects first took part, so that the solver meets them in a fixed order.
  std::vector<std::unique_ptr<Entry>> entries;

  Entry& For(GameObject* object) {
    for (auto& e : entries)
      if (e->object == object) return *e;
    auto e = std::make_unique<Entry>();
    e->object = object;
    e->shape.setMargin(kMargin);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &empty);
    e->rb = std::make_unique<btRigidBody>(info);
    e->rb->setActivationState(DISABLE_DEACTIVATION);
    entries.push_back(std::move(e));
    return *entries.back();
  }

  void Leave(Entry& e) {
    if (e.inWorld) world.removeRigidBody(e.rb.get());
    e.inWorld = false;
  }

  void Drop(GameObject* object) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      Entry& e = **it;
      if (e.object != object) continue;
      Leave(e);
      if (!e.body && !e.box) entries.erase(it);
      return;
    }
  }

  // Gives the Bullet body the shape, scale, mass and flags its components ask for, taking it
  // out of the world and back in when those change.
  void Shape(Entry& e) {
    const Kind kind = !e.body                 ? Kind::Fixed
                      : e.body->isKinematic() ? Kind::Kinematic
                                              : Kind::Dynamic;
    const bool collides = e.box != nullptr;
    btVector3 scaling(1, 1, 1);
    if (collides) {
      const Vector3 s = Vector3::Scale(e.box->size, e.object->transform().lossyScale());
      scaling = btVector3(std::max(std::abs(s.x), kMinSide), std::max(std::abs(s.y), kMinSide),
                          std::max(std::abs(s.z), kMinSide));
    }
    if (e.inWorld && kind == e.kind && collides == e.collides && scaling == e.scaling) return;
    Leave(e);
    e.kind = kind;
    e.collides = collides;
    e.scaling = scaling;
    e.shape.setLocalScaling(scaling);
    btCollisionShape* shape = collides ? static_cast<btCollisionShape*>(&e.shape) : &empty;
    e.rb->setCollisionShape(shape);
    const btScalar mass = kind == Kind::Dynamic ? 1 : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
      // The empty shape has none; a unit cube's keeps a body without a collider turning.
      if (collides)
        e.shape.calculateLocalInertia(mass, inertia);
      else
        inertia = btVector3(1, 1, 1) * (mass / 6);
    }
    e.rb->setMassProps(mass, inertia);
    e.rb->updateInertiaTensor();
    int flags = e.rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kind == Kind::Fixed) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    e.rb->setCollisionFlags(flags);
    const btTransform pose = Pose(e.object->transform());
    e.rb->setWorldTransform(pose);
    e.rb->setInterpolationWorldTransform(pose);
    e.writtenPosition = e.object->transform().position();
    e.writtenRotation = e.object->transform().rotation();
    if (collides)
      world.addRigidBody(e.rb.get());
    else
      world.addRigidBody(e.rb.get(), 0, 0);  // meets nothing
    e.inWorld = true;
  }

  // Takes the pose, velocities and gravity the game gave the object.
  void Take(Entry& e, Vector3 gravity) {
    const Transform& t = e.object->transform();
    if (e.kind == Kind::Dynamic) {
      if (t.position() != e.writtenPosition || t.rotation() != e.writtenRotation) {
        const btTransform pose = Pose(t);
        e.rb->setWorldTransform(pose);
        e.rb->setInterpolationWorldTransform(pose);
      }
      e.rb->setLinearVelocity(Bt(e.body->velocity_));
      e.rb->setAngularVelocity(Bt(e.body->angularVelocity_));
      e.rb->setGravity(e.body->useGravity() ? Bt(gravity) : btVector3(0, 0, 0));
    } else {
      // Bullet reads a kinematic body's motion from the pose it is given before each step.
      e.rb->setWorldTransform(Pose(t));
    }
  }

  // Writes a dynamic body's pose and velocities back to its object.
  static void Give(Entry& e) {
    if (e.kind != Kind::Dynamic) return;
    const btTransform& pose = e.rb->getWorldTransform();
    const btQuaternion q = pose.getRotation();
    Transform& t = e.object->transform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation({static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                   static_cast<float>(q.w())});
    e.writtenPosition = t.position();
    e.writtenRotation = t.rotation();
    e.body->velocity_ = FromBt(e.rb->getLinearVelocity());
    e.body->angularVelocity_ = FromBt(e.rb->getAngularVelocity());
  }

  ~Bullet() {
    for (auto& e : entries) Leave(*e);
  }
};

void PhysicsWorld3D::SceneCleared() {
  if (!bullet_->entries.empty()) return;
  bullet_ = std::make_unique<Bullet>();
  gravity_ = {0, -9.81f, 0};
}

PhysicsWorld3D::PhysicsWorld3D() : bullet_(std::make_unique<Bullet>()) {
  Runtime::Current()->AddFixedStepSystem(this);
}

PhysicsWorld3D::~PhysicsWorld3D() {
  if (Runtime* rt = Runtime::Current()) rt->RemoveFixedStepSystem(this);
}

PhysicsWorld3D& PhysicsWorld3D::Current() {
  return Runtime::Current()->Service<PhysicsWorld3D>();
}

void PhysicsWorld3D::SetGravity(Vector3 g) {
  if (!physics_checks::Finite({g.x, g.y, g.z})) {
    physics_checks::LogRefused("Physics", "gravity");
    return;
  }
  gravity_ = g;
}

void PhysicsWorld3D::Simulate(float dt) {
  for (auto& e : bullet_->entries) {
    bullet_->Shape(*e);
    bullet_->Take(*e, gravity_);
  }
  bullet_->world.stepSimulation(dt, 0);  // one step of exactly dt
  for (auto& e : bullet_->entries) Bullet::Give(*e);
}

void PhysicsWorld3D::Add(Rigidbody* body) {
  bullet_->For(body->gameObject()).body = body;
}

void PhysicsWorld3D::Remove(Rigidbody* body) {
  for (auto& e : bullet_->entries)
    if (e->body == body) e->body = nullptr;
  bullet_->Drop(body->gameObject());
}

void PhysicsWorld3D::Add(BoxCollider* box) {
  bullet_->For(box->gameObject()).box = box;
}

void PhysicsWorld3D::Remove(BoxCollider* box) {
  for (auto& e : bullet_->entries)
    if (e->box == box) e->box = nullptr;
  bullet_->Drop(box->gameObject());
}

}  // namespace engine
