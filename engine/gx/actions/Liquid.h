#pragma once
// Ripples the target's picture like water: a grid over its content box
// whose inner vertices sway by amplitude x amplitude rate along x and y,
// with `waves` full swings over the duration; the border stays so the
// picture keeps its outline. At progress t, inner vertex v (starting at o)
// is o + A x (sin(2 pi waves t + 0.01 o.x), sin(2 pi waves t + 0.01 o.y)).
// The grid is attached to the target while the action runs (GridMesh::find)
// and detached when it stops, so the picture is whole again afterwards. No
// reverse. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/render/GridMesh.h"

namespace gx {

class Liquid : public ActionInterval {
public:
    // Per point of distance along each axis, in radians.
    static constexpr float kWaveNumber = 0.01f;

    static Liquid* create(float duration, int columns, int rows, unsigned waves, float amplitude);
    ~Liquid() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Liquid* clone() const override;
    // Null.
    Liquid* reverse() const override { return nullptr; }

    int getColumns() const { return m_columns; }
    int getRows() const { return m_rows; }
    unsigned getWaves() const { return m_waves; }
    float getAmplitude() const { return m_amplitude; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float getAmplitudeRate() const { return m_amplitudeRate; }
    void setAmplitudeRate(float rate) { m_amplitudeRate = rate; }
    // Empty until started.
    const GridMesh& getMesh() const { return m_mesh; }

protected:
    Liquid(float duration, int columns, int rows, unsigned waves, float amplitude);

    int m_columns;
    int m_rows;
    unsigned m_waves;
    float m_amplitude;
    float m_amplitudeRate = 1;
    GridMesh m_mesh;
    const Node* m_attachedTo = nullptr;
};

} // namespace gx
