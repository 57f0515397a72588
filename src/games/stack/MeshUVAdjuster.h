#pragma once
// Texture coordinates of the slab boxes: laid out in world proportions, carried from slab to
// slab, and split between the two pieces of a cut so the texture stays continuous.

#include "engine/GameObject.h"

namespace stack {

class MeshUVAdjuster {
 public:
  /// World units per texture repeat.
  static inline float scaleFactor = 3.0f;

  /// Sets all 24 coordinates of the slab's box from its local scale.
  static void AdjustUVs(engine::GameObject* slab);
  /// Gives copyTo's mesh the coordinates of copyFrom's mesh.
  static void CopyUVs(engine::GameObject* copyFrom, engine::GameObject* copyTo);
  /// A cut along x: A (piece2 when switchOrder, else piece1) gets the low part of the base's
  /// texture range along x, in proportion to its x size, and the other piece the rest.
  static void AjustUVsforpiecesFromX(engine::GameObject* baseBlock, engine::GameObject* piece1,
                                     engine::GameObject* piece2, bool switchOrder);
  /// The same for a cut along z.
  static void AdjustUVsforpiecesFromZ(engine::GameObject* baseBlock, engine::GameObject* piece1,
                                      engine::GameObject* piece2, bool switchOrder);
};

}  // namespace stack
