// The floor of the game's start-up: a process that starts SDL, opens the game's font and the
// mixer, and draws one frame (a clear and a line of text) on a 1080x1920 off-screen surface, as
// the headless game's first frame does. With --writes N DIR it also writes N small files
// durably (write, fsync, rename, folder fsync), the floor of a first start's saves. It writes
// a line once its frame is drawn.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool DurableWrite(const std::string& dir, int i) {
  std::string path = dir + "/file-" + std::to_string(i), temp = path + ".tmp";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const char body[] = "{\"value\": 0}";
  bool ok = write(fd, body, sizeof body - 1) == static_cast<ssize_t>(sizeof body - 1);
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ok = fsync(folder) == 0 && ok;
    close(folder);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--writes") == 0) {
    for (int i = 0, n = std::atoi(argv[2]); i < n; ++i)
      if (!DurableWrite(argv[3], i)) return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
  Mix_Init(MIX_INIT_OGG);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64);
  if (!renderer || !font) return 1;
  SDL_SetRenderDrawColor(renderer, 23, 28, 51, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Catchfall", SDL_Color{255, 255, 255, 255});
  SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) return 1;
  SDL_Rect at{100, 100, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  SDL_RenderPresent(renderer);
  // The frame is drawn: the benchmark takes the arrival of this line as the first frame.
  std::puts("drawn");
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  Mix_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
