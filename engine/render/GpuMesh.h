#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "render/MeshData.h"

namespace sky {

// Vertex and index buffers of one mesh, with a vertex array that also reads per-instance
// transforms and colours from the renderer's instance buffer.
class GpuMesh {
public:
    static std::unique_ptr<GpuMesh> Upload(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    unsigned vertexArray() const { return vao_; }
    int indexCount() const { return indexCount_; }
    int vertexCount() const { return static_cast<int>(data_.positions.size()); }
    // The CPU copy, for merging small meshes into one draw.
    const MeshData& data() const { return data_; }
    glm::vec3 boundsMin() const { return min_; }
    glm::vec3 boundsMax() const { return max_; }

private:
    GpuMesh() = default;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    glm::vec3 min_{0.0f}, max_{0.0f};
    MeshData data_;
};

}  // namespace sky
