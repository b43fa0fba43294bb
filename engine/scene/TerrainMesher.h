#pragma once
// Builds the drawn geometry of a height grid: square chunks at a level of detail, and the far
// ring. A chunk at level n keeps every 2^n-th sample inside but every sample along its four
// edges, stitched to the coarse inside by a fan, so chunks of any two levels meet without a
// crack. Chunks on the grid's outer edge hang a skirt down to hide the seam with the far ring.

#include <glm/vec3.hpp>

namespace engine {

class HeightGrid;
class Mesh;

namespace TerrainMesher {

inline constexpr int kLevels = 4;  // level 3 keeps every 8th sample
inline constexpr float kSkirtDepth = 8.0f;

// The chunk of `cells` x `cells` cells whose south-west sample is (firstI, firstJ), at `level`
// (0 is every sample). `cells` must be a multiple of 2^(kLevels - 1).
void BuildChunk(const HeightGrid& grid, int firstI, int firstJ, int cells, int level, Mesh& out);

// Every cell of `grid` except those lying strictly inside the centred square of side
// `innerSquare` (that ground is drawn by the near map).
void BuildRing(const HeightGrid& grid, float innerSquare, Mesh& out);

}  // namespace TerrainMesher

}  // namespace engine
