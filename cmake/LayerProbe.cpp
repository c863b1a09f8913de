// Links a library alone (cw_layer_probe in LayerCheck.cmake); never run.
int main() { return 0; }
