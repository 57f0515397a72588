/*
 * Sizes square cells from the container's width, places the children in them row by row, then fits
 * the container's height to the rows. Start turns away unusable values first, because the
 * coroutine divides by coloumns. Children are placed against the old height and moved once the new
 * one is known.
 */
#include "store/stack/CustomGridLayout.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace stack {

void CustomGridLayout::Start() {
  if (!container) container = gameObject()->rectTransform();
  if (coloumns <= 0) {
    engine::Debug::LogError("Number of coloums in zero or invalid");
    return;
  }
  if (spacing < 0 || padding < 0) {
    engine::Debug::LogError("Invalid spacing/padding");
    return;
  }
  StartCoroutine(Layout());
}

engine::Routine CustomGridLayout::Layout() {
  co_await engine::WaitForSeconds{0.1f};
  if (!container) co_return;
  const float width = container->sizeDelta.x;
  // The gaps lie only between columns: width 340, padding 10, spacing 10 and 3 columns give (340 -
  // (20 + 20)) / 3 = 100.
  const float c = (width - (2 * padding + spacing * static_cast<float>(coloumns - 1))) /
                  static_cast<float>(coloumns);
  const auto& children = gameObject()->children();
  // Insets from the container's top-left corner, turned into offsets from its centre.
  const float height = container->sizeDelta.y;
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::RectTransform* rt = children[i]->rectTransform();
    if (!rt) continue;
    const auto j = static_cast<float>(static_cast<int32_t>(i) % coloumns);
    const auto r = static_cast<float>(static_cast<int32_t>(i) / coloumns);
    const float left = padding + (c + spacing) * j;
    const float top = padding + (c + spacing) * r;
    rt->sizeDelta = {c, c};
    rt->anchoredPosition = {-width / 2 + left + c / 2, height / 2 - top - c / 2};
  }
  co_await engine::EndOfFrame{};
  const auto count = static_cast<int32_t>(children.size());
  // Integer division rounded up: 5 children in 3 columns make (5 + 2) / 3 = 2 rows. With cells of
  // 100, padding 10 and spacing 10 the height becomes 20 + 10 + 200 = 230.
  const auto rows = static_cast<float>((count + coloumns - 1) / coloumns);
  const float newHeight = 2 * padding + spacing * (rows - 1) + c * rows;
  // The children keep their insets from the top edge as the rectangle grows.
  const float shift = (newHeight - height) / 2;
  for (engine::GameObject* child : children)
    if (engine::RectTransform* rt = child->rectTransform()) rt->anchoredPosition.y += shift;
  container->sizeDelta.y = newHeight;
}

}  // namespace stack
