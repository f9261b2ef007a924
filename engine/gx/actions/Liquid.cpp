/*
 * Ripples a node's picture by attaching a grid mesh and moving its vertices on sine waves. The
 * mesh is a member that the node is given by address, so it is detached on stop, on a restart and
 * in the destructor. m_attachedTo records which node has it.
 */
#include "gx/actions/Liquid.h"

#include "gx/scene/Node.h"

#include <cmath>

namespace gx {

Liquid::Liquid(float duration, int columns, int rows, unsigned waves, float amplitude)
    : m_columns(columns), m_rows(rows), m_waves(waves), m_amplitude(amplitude) {
    initWithDuration(duration);
}

Liquid* Liquid::create(float duration, int columns, int rows, unsigned waves, float amplitude) {
    auto* a = new Liquid(duration, columns, rows, waves, amplitude);
    a->autorelease();
    return a;
}

Liquid::~Liquid() {
    if (m_attachedTo)
        GridMesh::detach(m_attachedTo, &m_mesh);
}

void Liquid::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a restart the old node has to let go of the mesh before it is rebuilt for the new one.
    if (m_attachedTo)
        GridMesh::detach(m_attachedTo, &m_mesh);
    m_mesh = GridMesh(target->getContentSize(), m_columns, m_rows);
    GridMesh::attach(target, &m_mesh);
    m_attachedTo = target;
}

void Liquid::update(float t) {
    if (m_mesh.empty())
        return;
    // With 2 waves, t = 0.5 gives a phase of 2 pi, one full cycle.
    const float phase = t * static_cast<float>(m_waves) * 2.0f * 3.14159265358979f;
    const float a = m_amplitude * m_amplitudeRate;
    // Index 0 and the index equal to the count are skipped, so those vertices are not displaced.
    for (int j = 1; j < m_mesh.getRows(); ++j)
        for (int i = 1; i < m_mesh.getColumns(); ++i) {
            // Offsets are added to the original position, so they do not pile up from one update
            // to the next.
            Point o = m_mesh.original(i, j);
            m_mesh.setVertex(i, j,
                             Point(o.x + a * std::sin(phase + o.x * kWaveNumber),
                                   o.y + a * std::sin(phase + o.y * kWaveNumber)));
        }
}

void Liquid::stop() {
    if (m_attachedTo) {
        GridMesh::detach(m_attachedTo, &m_mesh);
        // Cleared so that the destructor does not detach a second time.
        m_attachedTo = nullptr;
    }
    ActionInterval::stop();
}

Liquid* Liquid::clone() const {
    auto* a = create(m_duration, m_columns, m_rows, m_waves, m_amplitude);
    // The amplitude rate is not an argument of create, so it is copied separately.
    a->setAmplitudeRate(m_amplitudeRate);
    return a;
}

} // namespace gx
