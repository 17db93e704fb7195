// The pixel metrics that the board, the shooter and the view share, and the sets of cells that the rules are built on.
// The order of each set is part of the rules: it decides between equal candidates.
#pragma once

#include "foundation/SharedList.h"
#include "puzzle/board/Coordinate.h"

namespace veldrane {

using PointList = SharedList<BlockPoint>;

class BubblesFooter {
public:
    static constexpr float T_PixelSizeF = 64;
    static constexpr float T_PixelF = 60;
    static constexpr float kBeyondSegment = 999;

    // The radius of a flying bubble.
    static inline float PixelBall = 32;
    // The scale of every object on the board.
    static inline float zoom = 1;
    // The drawn size of a bubble, and the distance between two in a row.
    static inline float PixelSizeF = T_PixelSizeF;
    static inline float PixelF = T_PixelF;
    // The same two as the board's layout fitted them.
    static inline float k_PixelSizeF = T_PixelSizeF;
    static inline float k_PixelF = T_PixelF;

    // Set by the screen adaptation at start-up. `rows` is how many cells stay free below the lowest row.
    static inline int rows = 5;
    static inline float zoomTree = 1;
    static inline float PixSpriteScale = 1;
    static inline float PixWideRatio = 1;
    static inline float Pix2ScrHeight = 640;

    static inline Coordinate coordinate;

    // The position of a cell in play, in the board's space.
    static Vec3 CellPosition(BlockPoint point) { return coordinate.PuzzleToWorld(point, true); }
    static int GetWidthSameLine(BlockPoint point) { return coordinate.RowWidth(point.y); }

    // These append to the list. They may name cells past the end of a shifted row or below the board.
    // Left and right, the two below, the two above.
    static void GetNeighborPoints(BlockPoint point, PointList& list);
    // From the upper left.
    static void GetClockwisePoints(BlockPoint point, PointList& list);
    static void GetSameLinePoints(BlockPoint point, PointList& list);
    // The cells that a large bubble takes besides its own.
    static void GetWoodTwoPoints(PointList& list, BlockPoint point);
    static void GetWoodTriPoints(PointList& list, BlockPoint point);
    static void GetIceCubeTriPoints(PointList& list, BlockPoint point);
    static void GetIceCubeDimondPoints(PointList& list, BlockPoint point);

    // Replaces the list by the cells within `count` rings, in order of discovery. From two rings on, the centre is
    // among them.
    static void GetNeighbor2Points(PointList& list, BlockPoint point, int count);

    // Zero when the segments do not cross.
    static Vec3 GetIntersectPoint(Vec2 aStart, Vec2 aEnd, Vec2 bStart, Vec2 bEnd);
    // kBeyondSegment when the nearest point of the line lies outside the segment.
    static float GetDistancePointToLine(Vec2 point, Vec2 start, Vec2 end);
};

}  // namespace veldrane
