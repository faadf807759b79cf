#include "host/sdl_backend.h"
#include "shell/startup.h"

int main() {
  pelo::HostUseDesktop();
  pelo::ProgramMain();
}
