/*
 * Turns a MeshData into GL objects: positions and uvs are woven into one vertex buffer, indices go
 * into a second, and a vertex array records how both are read. Upload and the destructor make GL
 * calls, so both need a current GL context.
 */
#include "render/GpuMesh.h"

#include <vector>

#include "render/Gl.h"

namespace sky {

std::unique_ptr<GpuMesh> GpuMesh::Upload(const MeshData& d) {
    std::unique_ptr<GpuMesh> m(new GpuMesh());
    std::vector<float> interleaved;
    interleaved.reserve(d.positions.size() * 5);
    for (size_t i = 0; i < d.positions.size(); ++i) {
        // Missing uvs become (0, 0), so uvs may be shorter than positions.
        glm::vec2 uv = i < d.uvs.size() ? d.uvs[i] : glm::vec2(0.0f);
        interleaved.insert(interleaved.end(), {d.positions[i].x, d.positions[i].y, d.positions[i].z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &m->vao_);
    glBindVertexArray(m->vao_);
    glGenBuffers(1, &m->vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex is 5 floats, 20 bytes: position at byte 0, uv at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m->ibo_);
    // The index buffer binding is stored in the bound vertex array, so the array must still be
    // bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(), GL_STATIC_DRAW);
    // Instance attributes 3..7 are enabled here; their buffer and offsets are set per draw.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    m->indexCount_ = static_cast<int>(d.indices.size());
    m->data_ = d;
    m->min_ = d.boundsMin();
    m->max_ = d.boundsMax();
    return m;
}

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

}  // namespace sky
