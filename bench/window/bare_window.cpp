// The smallest SDL2 program with a window and a renderer, as the game's
// window makes them (platform::RendererChoice), clearing and presenting
// frames paced to 60 a second until it is killed: what any SDL2 window costs.
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/RendererHints.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr Uint32 kFrameMilliseconds = 16;

}  // namespace

int main(int, char**) {
    platform::RendererHints::Apply();  // as the game does before SDL's video starts
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? platform::RendererChoice::Make(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    for (bool open = true; open;) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 41, 61, 89, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - frameStart;
        if (spent < kFrameMilliseconds) SDL_Delay(kFrameMilliseconds - spent);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
