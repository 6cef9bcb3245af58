// Fuzz target for the Paradox table reader of the import (catalog/import/paradox_table.cpp,
// over pxlib) and the conversion of its values to the stored fields; built and run as
// order_reader_fuzz.cpp tells, with paradox_table_fuzz and paradox_table_fuzz_seeds in place
// of the order's two programs and -max_len=16384. Other builds link it with fuzz_replay.cpp
// and run that as a test.
//
// The input and what must hold: table_fuzz.h. The seeds are the tables of the demo catalog
// written as Paradox tables with pxlib's writer (tests/support/table_files.h). An input the
// fuzzer reports is kept as a named row of the damaged-table test in
// tests/catalog/import_test.cpp; pxlib trusts what the file says, so a fault there is guarded
// in our reader before the file reaches pxlib.
#include "fuzz/table_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return dvk::test::RunTableInput(data, size, ".DB", dvk::OpenParadoxTable);
}
