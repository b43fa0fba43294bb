/*
 * Keeps the enabled mesh renderers in one shared list, which each joins on enable and leaves on
 * disable, so they can be walked without searching the scene.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {
EnabledList<MeshRenderer>& Enabled() {
    static EnabledList<MeshRenderer> list;
    return list;
}
}  // namespace

// Looked up on every call and not stored, so no pointer to a removed filter is kept here.
MeshFilter* MeshRenderer::Filter() const {
    return HasGameObject() ? GetComponent<MeshFilter>() : nullptr;
}

std::span<MeshRenderer* const> MeshRenderer::AllEnabled() {
    return Enabled().Items();
}

void MeshRenderer::OnEnable() {
    Enabled().Add(this);
}

void MeshRenderer::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
