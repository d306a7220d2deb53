// Linked with every object of one game library and nothing above it: the executable links only when the
// library calls nothing on a higher floor.
int main() { return 0; }
