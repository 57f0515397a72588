// The entry point of a layer check (src/CMakeLists.txt): it is linked, never run.
int main() {
  return 0;
}
