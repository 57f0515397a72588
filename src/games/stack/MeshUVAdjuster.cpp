/*
 * Treats a slab as a box of 24 coordinates, four per face, and edits them by fixed index, so it
 * depends on the mesh's vertex order. AdjustUVs lays out the bottom slab, CopyUVs hands the layout
 * upward, and the two cut methods divide it between slab and piece. Edits go through SetUvs, which
 * replaces the object's mesh by a copy.
 */
#include "games/stack/MeshUVAdjuster.h"

#include <vector>

#include "engine/MeshRenderer.h"

namespace stack {
namespace {

using engine::Vector2;

// Returns null for a missing object, filter or mesh and for fewer than 24 coordinates, so callers
// can index up to 23 after one null check.
std::vector<Vector2>* Uvs(engine::GameObject* o) {
  auto* f = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
  return f && f->mesh && f->mesh->uv.size() >= 24 ? &f->mesh->uv : nullptr;
}

// Gives the object a mesh of its own before it is edited, so pieces never share coordinates.
void SetUvs(engine::GameObject* o, const std::vector<Vector2>& uv) {
  auto* f = o ? o->GetComponent<engine::MeshFilter>() : nullptr;
  if (!f || !f->mesh) return;
  f->mesh = std::make_shared<engine::Mesh>(*f->mesh);
  f->mesh->uv = uv;
}

}  // namespace

void MeshUVAdjuster::AdjustUVs(engine::GameObject* slab) {
  if (!Uvs(slab)) return;
  const engine::Vector3 s = slab->transform().localScale;
  // Sizes become texture repeats: a slab of 3 by 0.5 by 3 gives sx = 1, sy about 0.17 and sz = 1.
  const float sx = s.x / scaleFactor, sy = s.y / scaleFactor, sz = s.z / scaleFactor;
  SetUvs(slab, {{0, 0},  {0, sx},  {sy, 0}, {sy, sx}, {0, 0}, {0, sx}, {0, 0},   {0, sx},
                {sz, 0}, {sz, sx}, {sy, 0}, {sy, sx}, {0, 0}, {sz, 0}, {sz, sx}, {0, sx},
                {0, sz}, {sy, sz}, {sy, 0}, {0, 0},   {0, 0}, {sy, 0}, {sy, sz}, {0, sz}});
}

void MeshUVAdjuster::CopyUVs(engine::GameObject* copyFrom, engine::GameObject* copyTo) {
  if (std::vector<Vector2>* from = Uvs(copyFrom)) SetUvs(copyTo, *from);
}

void MeshUVAdjuster::AjustUVsforpiecesFromX(engine::GameObject* baseBlock,
                                            engine::GameObject* piece1, engine::GameObject* piece2,
                                            bool switchOrder) {
  std::vector<Vector2>* base = Uvs(baseBlock);
  if (!base || !piece1 || !piece2) return;
  engine::GameObject* a = switchOrder ? piece2 : piece1;
  engine::GameObject* b = switchOrder ? piece1 : piece2;
  const float vLow = (*base)[4].y, vHigh = (*base)[5].y;
  // The cut falls at A's share of the width. With a range of 0 to 1, a base 3 wide and A 1 wide,
  // split is about 0.33: A gets 0 to 0.33 and the other part 0.33 to 1.
  const float split = vLow + (vHigh - vLow) * (a->transform().lossyScale().x /
                                               baseBlock->transform().lossyScale().x);
  // Both start as full copies, so the two end faces, entries 16 to 23, which do not span x, keep
  // their coordinates.
  std::vector<Vector2> ua = *base, ub = *base;
  // A's upper edge moves down to the split on the four faces that span x; below, B's lower edge
  // moves up to the same value, so the pattern meets at the cut.
  for (int i : {1, 3, 5, 9}) ua[i].y = split;
  ua[7] = {ua[1].x, split};
  ua[11] = {ua[3].x, split};
  ua[14] = {ua[9].x, split};
  ua[15] = {ua[5].x, split};
  for (int i : {0, 2, 4, 8}) ub[i].y = split;
  ub[6] = {ub[0].x, split};
  ub[10] = {ub[2].x, split};
  ub[12] = {ub[4].x, split};
  ub[13] = {ub[8].x, split};
  SetUvs(a, ua);
  SetUvs(b, ub);
}

void MeshUVAdjuster::AdjustUVsforpiecesFromZ(engine::GameObject* baseBlock,
                                             engine::GameObject* piece1, engine::GameObject* piece2,
                                             bool switchOrder) {
  std::vector<Vector2>* base = Uvs(baseBlock);
  if (!base || !piece1 || !piece2) return;
  engine::GameObject* a = switchOrder ? piece2 : piece1;
  engine::GameObject* b = switchOrder ? piece1 : piece2;
  // The z extent is read from u on the faces of entries 4, 5, 8 and 9. Entries 16 to 23 hold the
  // same range in v, which is why the split goes into x for some entries and into y for others.
  const float uLow = (*base)[4].x, uHigh = (*base)[8].x;
  const float split = uLow + (uHigh - uLow) * (a->transform().lossyScale().z /
                                               baseBlock->transform().lossyScale().z);
  std::vector<Vector2> ua = *base, ub = *base;
  ua[8].x = split;
  ua[9].x = split;
  ua[13] = {split, ua[8].y};
  ua[14] = {split, ua[9].y};
  ua[16].y = split;
  ua[17].y = split;
  ua[22] = {ua[17].x, split};
  ua[23] = {ua[16].x, split};
  ub[4].x = split;
  ub[5].x = split;
  ub[12] = {split, ub[4].y};
  ub[15] = {split, ub[5].y};
  ub[18].y = split;
  ub[19].y = split;
  ub[21] = {ub[18].x, split};
  ub[20] = {ub[19].x, split};
  SetUvs(a, ua);
  SetUvs(b, ub);
}

}  // namespace stack
