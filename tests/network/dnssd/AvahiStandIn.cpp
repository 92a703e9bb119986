// Stands in for the Avahi client library inside ippeveprinter (loaded with LD_PRELOAD), so the test
// printer runs where no Avahi daemon announces printers: every announcement succeeds and goes nowhere.
extern "C" {

namespace {
int standIn = 0;
}

__attribute__((visibility("default"))) void* avahi_client_new(const void*, int, void*, void*, int* error)
{
    if (error)
        *error = 0;
    return &standIn;
}
__attribute__((visibility("default"))) int avahi_client_errno(void*)
{
    return 0;
}
__attribute__((visibility("default"))) const char* avahi_client_get_host_name_fqdn(void*)
{
    return "localhost";
}
__attribute__((visibility("default"))) void* avahi_entry_group_new(void*, void*, void*)
{
    return &standIn;
}
__attribute__((visibility("default"))) int avahi_entry_group_add_service_strlst(void*, ...)
{
    return 0;
}
__attribute__((visibility("default"))) int avahi_entry_group_add_service_subtype(void*, ...)
{
    return 0;
}
__attribute__((visibility("default"))) int avahi_entry_group_commit(void*)
{
    return 0;
}
__attribute__((visibility("default"))) int avahi_entry_group_free(void*)
{
    return 0;
}
}
