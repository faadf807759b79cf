#include "shell/startup.h"

int main() {
  pelo::ProgramMain();
}
