// The least a C++ program does: what quorvane-convert --version is set against, built with the
// same compiler and flags.
#include <iostream>

int main() {
  std::cout << "hello, world\n";
  return 0;
}
