#pragma once
// The picture of one offer on the shop's paged list.

#include "engine/Component.h"

namespace engine {
class Image;
}

namespace store {

class ItemHolder : public engine::Component {
 public:
  engine::Image* ItemImage = nullptr;
  engine::GameObject* UsedMark = nullptr;  // shown under the ball in use
};

}  // namespace store
