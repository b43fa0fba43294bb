/*
 * Owns the drawing side of a run: the constructor builds the renderer only when there is a window,
 * and a null _renderer marks a headless run from then on. Render sends the cameras and then the UI
 * to one framebuffer, either the window's own or the kept target _frame, and swaps.
 * WriteScreenshot reads _frame afterwards, so it needs the screenshot option to have been set at
 * construction. The destructor undoes the constructor's steps in an order that follows who points
 * at whom.
 */
#include "engine/render/RenderModule.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <imgui.h>
#include <stb_image_write.h>

#include "engine/core/Console.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "engine/platform/PlatformModule.h"
#include "engine/platform/Screen.h"
#include "engine/render/IUiOverlay.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/UiTextureProvider.h"
#include "engine/render/gl/GlContextLife.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

RenderModule::RenderModule(IEngine& engine) : _engine(engine) {
    _platform = engine.Module<PlatformModule>();
    if (_platform == nullptr || !_platform->HasWindow()) {
        return;  // headless
    }
    // Paired with End in the destructor; the headless return above skips both.
    gl::GlContextLife::Begin();
    _renderer = std::make_unique<gl::GlRenderer>(std::string(_platform->ShaderPrelude()),
                                                 engine.GetResources().Root());
    // Only a screenshot run pays for the extra target and the copy to the window; other runs draw
    // straight into framebuffer 0.
    if (engine.Options().screenshot) {
        _frame = std::make_unique<gl::GlRenderTarget>();
    }
    // Subscribed after _renderer is built, because the handler uses it without a null check.
    _sceneLoaded = engine.Scenes().OnSceneLoaded().Subscribe(
        [this](const std::string&) { _renderer->PrefetchScene(); });
    // The UI module came first and made its ImGui context current.
    if (auto* ui = engine.Module<IUiOverlay>(); ui != nullptr && ImGui::GetCurrentContext()) {
        _uiBackend = ImGui_ImplOpenGL3_Init("#version 330 core");
        if (_uiBackend) {
            ImGui_ImplOpenGL3_NewFrame();  // makes the font texture of the shared atlas
            // The provider works on the renderer's textures, so it can be made only after the
            // renderer and must go before it.
            _uiTextures = std::make_unique<UiTextureProvider>(_renderer->Textures());
            ui->SetTextureProvider(_uiTextures.get());
        } else {
            Console::Error("The UI renderer does not start; the UI will not be drawn");
        }
    }
}

RenderModule::~RenderModule() {
    // Models are kept for the run; the next engine reads its own files again.
    ModelLibrary::Clear();
    // Headless runs began no GL work, so only the models above needed clearing.
    if (_renderer == nullptr) {
        return;
    }
    // The UI was given a raw pointer to the provider, so it is told to forget it before the
    // provider is freed.
    if (auto* ui = _engine.Module<IUiOverlay>()) {
        ui->SetTextureProvider(nullptr);
    }
    _uiTextures.reset();
    // The shutdown deletes GL objects and reads ImGui's state, so the GL and ImGui contexts must
    // both still exist here.
    if (_uiBackend) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    _renderer.reset();
    _frame.reset();
    // Comes after the renderer and the target are gone, so that their destructors run between
    // Begin and End.
    gl::GlContextLife::End();
}

int RenderModule::DrawCallsLastFrame() const {
    return _renderer ? _renderer->DrawCallsLastFrame() : 0;
}

RenderStats RenderModule::StatsLastFrame() const {
    return _renderer ? _renderer->StatsLastFrame() : RenderStats{};
}

void RenderModule::Render() {
    // A renderer exists only if the platform was found, so _platform needs no check of its own. A
    // minimised window skips the whole frame, including the swap and the count.
    if (_renderer == nullptr || _platform->IsMinimised()) {
        return;
    }
    const int width = Screen::Width();
    const int height = Screen::Height();
    // Framebuffer 0 is the window itself.
    unsigned target = 0;
    if (_frame) {
        // Asked every frame so that the target follows the window's size.
        _frame->EnsureSize(width, height);
        target = _frame->Framebuffer();
    }
    _renderer->RenderCameras(target, width, height);
    // DrawUi binds no framebuffer of its own; it draws into the one that is bound when
    // RenderCameras returns.
    DrawUi();
    if (_frame) {
        // The finished picture is copied to the window while _frame keeps it for WriteScreenshot.
        // Both rectangles have the same size, so nearest sampling copies pixel for pixel. The last
        // bind points reading and drawing back at the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    _platform->SwapBuffers();
    if (_engine.Options().stats) {
        // Timed frames include the GPU's work, not only the commands handed to it.
        glFinish();
    }
    // WriteScreenshot refuses to run while this is zero, as the target would hold no picture yet.
    ++_framesDrawn;
}

void RenderModule::DrawUi() {
    if (!_uiBackend) {
        return;
    }
    auto* ui = _engine.Module<IUiOverlay>();
    const ImDrawData* data = ui != nullptr ? ui->DrawData() : nullptr;
    if (data == nullptr || data->CmdListsCount == 0) {
        return;
    }
    // A shallow copy (it points at the same lists) so the scale can default to one pixel.
    ImDrawData frame = *data;
    // The ImGui back end multiplies the display size by this scale and draws nothing if the result
    // is not positive, so a scale left at (0, 0) would lose the whole UI.
    if (frame.FramebufferScale.x <= 0.0f || frame.FramebufferScale.y <= 0.0f) {
        frame.FramebufferScale = ImVec2(1.0f, 1.0f);
    }
    frame.Valid = true;
    ImGui_ImplOpenGL3_RenderDrawData(&frame);
}

bool RenderModule::WriteScreenshot(const std::filesystem::path& file) {
    if (_frame == nullptr || _framesDrawn == 0) {
        Console::Error(fmt::format("No frame was drawn; screenshot {} not written", file.string()));
        return false;
    }
    std::vector<std::uint8_t> pixels;
    _frame->ReadPixels(pixels);
    const int width = _frame->Width();
    const int height = _frame->Height();
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL reads bottom row first; PNG starts at the top. The picture is opaque whatever alpha
    // the blending left behind.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output rows 0, 1 and 2 take source rows 2, 1 and 0.
        const std::uint8_t* from = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::uint8_t* to = flipped.data() + static_cast<std::size_t>(y) * row;
        for (std::size_t i = 0; i < row; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    // A failure to make the folder is not reported here, because the PNG write below then fails
    // too and logs the error.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // stb answers 0 on failure. The last argument is the byte distance between rows, which are
    // packed without padding.
    if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) ==
        0) {
        Console::Error(fmt::format("Screenshot {} cannot be written", file.string()));
        return false;
    }
    Console::Info(fmt::format("Screenshot {} x {} written to {}", width, height, file.string()));
    return true;
}

}  // namespace engine
