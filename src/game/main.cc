// Entry point: runs the game on the real terminal console.
#include <cstdio>

int main() {
  std::fputs("karomatik: the terminal console is not built yet\n", stderr);
  return 1;
}
