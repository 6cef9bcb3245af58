// Fuzz target for the CSV table reader of the import (catalog/import/csv_table.cpp) and the
// conversion of its values to the stored fields; built and run as order_reader_fuzz.cpp tells,
// with csv_table_fuzz and csv_table_fuzz_seeds in place of the order's two programs and
// -max_len=8192. Other builds link it with fuzz_replay.cpp and run that as a test.
//
// The input and what must hold: table_fuzz.h. The seeds are the tables of the demo catalog.
// An input the fuzzer reports is kept as a named row of a table in
// tests/catalog/import_test.cpp.
#include "fuzz/table_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return dvk::test::RunTableInput(data, size, ".csv", dvk::OpenCsvTable);
}
