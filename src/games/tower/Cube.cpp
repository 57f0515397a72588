/*
 * Handles a cube's contacts from landing until it counts as landed. Start finds the manager and
 * sounds, the contact handler plays the effects and schedules Deadcube, and the "Dead" tag set
 * there is what the manager's judging searches for.
 */
#include "games/tower/Cube.h"

#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collision2D.h"
#include "games/tower/Winmanager.h"

namespace tower {

namespace {

constexpr float kDeadAfter = 0.1f;
constexpr float kCoolSeconds = 0.7f;

}  // namespace

// Start calls this virtually, so a subclass can report to another manager while sharing the
// contact code.
CubeCatcher* Cube::FindManager() const {
  engine::GameObject* o = engine::Object::FindWithTag("Winmanager");
  return o ? o->GetComponent<Winmanager>() : nullptr;
}

void Cube::Start() {
  winmanager = FindManager();
  auto sources = gameObject()->GetComponents<engine::AudioSource>();
  if (sources.size() < 2) {
    engine::Debug::LogError("Two AudioSource components are required.");
    // Both sound pointers stay null here, which the contact handler checks for.
    return;
  }
  hitsound = sources[0];
  coolsound = sources[1];
}

void Cube::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  justonezero = false;
  if (other->CompareTag("Cube")) cubeA = other;
  // One flag guards both the sound and the hand-over; without a clip it stays false until Deadcube
  // sets it.
  if (other->CompareTag("Dead") && !hitsoundPlayed) {
    if (winmanager) winmanager->AddObject(other);
    if (hitsound && !hitsound->clip.empty()) {
      hitsound->Play();
      hitsoundPlayed = true;
    }
  }
  if (fx1) {
    if (fx) fx->SetActive(true);
    fx1 = false;
  }
  // The distance test is strict, so a threshold of 0 never passes; with 0.1, centres at 1.05 and
  // 1.0 do.
  if (other == cubeA && !isCentered && other->CompareTag("Cube") &&
      std::abs(transform().position().x - other->transform().position().x) < threshold) {
    engine::Debug::Log("Cube B is centered on Cube A!");
    if (cool) {
      cool->SetActive(true);
      engine::Object::Destroy(cool.get(), kCoolSeconds);
    }
    if (coolsound) coolsound->Play();
  }
  // Each contact schedules a call, and repeats merely set the same tag and flag again.
  Invoke([this] { Deadcube(); }, kDeadAfter);
}

void Cube::Deadcube() {
  gameObject()->tag = "Dead";
  hitsoundPlayed = true;
}

}  // namespace tower
