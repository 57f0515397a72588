#pragma once
// A dropped cube of the staked tower: its landing sound and effect, the centring reward, and
// its turn from "Cube" to "Dead" 0.1 s after its first contact. Landing on a cube that is
// "Dead" already hands that cube to the manager's physics list (once per cube, with the sound).

#include "engine/Component.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace tower {

class CubeCatcher;

class Cube : public engine::Component {
 public:
  /// The cube (tagged "Cube") it landed on.
  engine::GameObject* cubeA = nullptr;
  /// Landing effect, shown on the first contact.
  engine::GameObject* fx = nullptr;
  /// The landing effect is still to be shown.
  bool fx1 = true;
  /// Centring tolerance in world units.
  float threshold = 0;
  /// No step sets it.
  bool isCentered = false;
  /// The effect shown for a centred landing; it goes 0.7 s after it is first shown, and a later
  /// centred contact finds it gone.
  engine::Ref<engine::GameObject> cool;
  /// The manager, found by its tag when the cube starts.
  CubeCatcher* winmanager = nullptr;
  /// Cleared on the first contact; read by nothing else.
  bool justonezero = true;
  /// No step reads these two.
  engine::Rigidbody2D* rb1 = nullptr;
  float speed = 0;
  engine::AudioSource* hitsound = nullptr;
  engine::AudioSource* coolsound = nullptr;
  bool hitsoundPlayed = false;
  /// No step reads it.
  engine::GameObject* objmanager = nullptr;

  /// Finds the manager and takes the first two audio sources as the hit and centring sounds
  /// (logs "Two AudioSource components are required." with fewer, and plays none).
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Tags the cube "Dead" and counts its hit sound as played.
  void Deadcube();

 protected:
  /// The manager this kind of cube reports to.
  virtual CubeCatcher* FindManager() const;
};

}  // namespace tower
