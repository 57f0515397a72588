#pragma once
// The tower's list of landed-on cubes that keep their physics: only the newest few may still
// move, older ones are frozen where they stand.

#include <cstddef>
#include <vector>

namespace engine {
class GameObject;
}

namespace tower {

/// Ignores obj unless it is tagged "Dead"; otherwise appends it to list and, once the list holds
/// more than limit entries, removes the 2D rigid body of the oldest entry (it stays in place,
/// its collider static geometry) and drops that entry.
void AddToPhysicsList(std::vector<engine::GameObject*>& list, std::size_t limit,
                      engine::GameObject* obj);

}  // namespace tower
