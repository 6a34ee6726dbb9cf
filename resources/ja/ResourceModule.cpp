// A resource-only module: it hands its string table to whoever loads it.
extern const unsigned char velmora_module_table[];
extern const unsigned velmora_module_table_size;

extern "C" __attribute__((visibility("default"))) const char* velmora_resource_table(unsigned* size) {
    if (size)
        *size = velmora_module_table_size;
    return reinterpret_cast<const char*>(velmora_module_table);
}
