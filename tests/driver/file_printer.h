// A Wine PostScript printer whose port is a file: a US Letter colour printer
// at 300 dpi, printing on one side or on both (short edge) by default.
// Header only, for the print tests and the benchmark.
#pragma once
#include <windows.h>

#include <winspool.h>

#include <fstream>
#include <string>

// Sets up a printer from a generated PPD description, Wine's wineps.drv and a port that names a
// file, so what is printed can be read back. InstallFilePrinter writes the description, registers
// the driver that names it, then adds the printer that names the driver; each step needs the one
// before. RemoveFilePrinter takes away only the printer, while the driver and its description
// stay. The choice of one or both sides changes nothing but the default duplex entry.
inline std::string FilePrinterPpd(bool bothSides) {
    return std::string(
               "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
               "*LanguageEncoding: ISOLatin1\n*PCFileName: \"VELTEST.PPD\"\n*Manufacturer: \"Vellora\"\n"
               "*Product: \"(Test)\"\n*ModelName: \"Vellora Test\"\n*ShortNickName: \"Vellora Test\"\n"
               "*NickName: \"Vellora Test\"\n*PSVersion: \"(3010) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
               "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n*TTRasterizer: Type42\n"
               "*DefaultResolution: 300dpi\n"
               "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
               "*DefaultPageSize: Letter\n"
               "*PageSize Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
               "*CloseUI: *PageSize\n"
               "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
               "*DefaultPageRegion: Letter\n"
               "*PageRegion Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n"
               "*CloseUI: *PageRegion\n"
               "*DefaultImageableArea: Letter\n*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
               "*DefaultPaperDimension: Letter\n*PaperDimension Letter/US Letter: \"612 792\"\n"
               "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup *Duplex\n"
               "*DefaultDuplex: ") +
           (bothSides ? "DuplexTumble" : "None") +
           "\n*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
           "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
           "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n*CloseUI: *Duplex\n"
           "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";
}

inline void RemoveFilePrinter(const char* name) {
    HANDLE printer;
    // Deleting needs administrative access to the printer, which an open with null defaults does
    // not ask for. When no such printer exists, the open fails and there is nothing to do.
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterA((char*)name, &printer, &access)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
}

// The printer, writing to port (a file), as the default printer; its driver
// and description file are named after it.
inline bool InstallFilePrinter(const char* name, const std::string& port, bool bothSides) {
    // AddPrinterA refuses a name already in use, so a printer left by an earlier run has to go
    // first.
    RemoveFilePrinter(name);
    char folder[MAX_PATH];
    DWORD needed;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, (BYTE*)folder, sizeof folder, &needed)) return false;
    std::string ppd = std::string(folder) + "\\" + name + ".ppd";
    // The unnamed stream is closed at the end of this statement, so the whole description is on
    // disk before the driver is registered.
    std::ofstream(ppd, std::ios::binary) << FilePrinterPpd(bothSides);
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = (char*)name;
    driver.pDriverPath = (char*)"wineps.drv";
    driver.pConfigFile = (char*)"wineps.drv";
    driver.pDataFile = (char*)ppd.c_str();
    if (!AddPrinterDriverExA(nullptr, 3, (BYTE*)&driver, APD_COPY_NEW_FILES)) return false;
    PRINTER_INFO_2A info = {};
    info.pPrinterName = (char*)name;
    info.pDriverName = (char*)name;
    info.pPortName = (char*)port.c_str();
    info.pPrintProcessor = (char*)"WinPrint";
    info.pDatatype = (char*)"RAW";
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterA(nullptr, 2, (BYTE*)&info);
    if (!printer) return false;
    ClosePrinter(printer);
    // Programs that ask for the default printer now get this one. The earlier default is not
    // recorded, so nothing here can put it back.
    return SetDefaultPrinterA(name);
}
