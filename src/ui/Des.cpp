/*
 * Hands the delay to the engine, so nothing here keeps time.
 */
#include "ui/Des.h"

#include "engine/Object.h"

namespace ui {

void Des::Start() {
  engine::Object::Destroy(gameObject(), 2.0f);
}

}  // namespace ui
