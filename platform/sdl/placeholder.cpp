// SDL backend: window, renderer, fonts and audio device.
namespace pf::sdl {}
