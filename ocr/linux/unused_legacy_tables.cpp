// The legacy engine's universal table of ambiguous characters ("rn" read
// as "m" and the like), left unbuilt. The engine builds it whenever it
// loads a model, whatever engine mode it loads for, though only the legacy
// classifier and its word checks consult it; this program loads the LSTM
// engine alone, from a model without legacy parts. Parsing the table into
// sorted lists takes about a tenth of a second of CPU per engine, a third
// of what a typical screenshot costs besides its lines. Defined in the
// program, this takes the place of the library's own loader (its calls go
// through the dynamic linker, as the parallel regions' do), so the table
// stays empty; were the library to stop exporting it, or to change its
// signature, the library's own would simply run again.
extern "C" void leaveUniversalAmbiguitiesUnbuilt(void* /*ambiguities*/, const void* /*encoder*/, void* /*characters*/)
    __asm__("_ZN9tesseract13UnicharAmbigs13LoadUniversalERKNS_10UNICHARSETEPS1_");

extern "C" void leaveUniversalAmbiguitiesUnbuilt(void*, const void*, void*) {}
