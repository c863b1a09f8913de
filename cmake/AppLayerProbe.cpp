// Links every object of one layer's library and nothing above it; the
// program is never run.
int main() { return 0; }
