#include "net/Dontdestroy.h"

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace net {

void Dontdestroy::Awake() {
  for (engine::GameObject* other : engine::Object::FindGameObjectsWithTag("dontdestroy"))
    if (other != gameObject()) engine::Object::Destroy(other);
  if (instance) return;  // still live until the end of this frame, even when just destroyed
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void Dontdestroy::OnDestroy() {
  engine::ReleaseInstance(instance, this);
}

}  // namespace net
