/*
 * Copies the firm's details field by field from the program's settings into the data a printed
 * report uses, and adds the configuration name the caller passes. Nothing is checked or changed on
 * the way.
 */
#include "ui/report_firm.h"

#include "app/setup.h"

namespace dvk {

ReportFirmData ReportFirmFromSetup(const TdvkSetup& setup, const std::string& configName) {
    ReportFirmData firm;
    firm.ConfigName = configName;
    firm.Name = setup.Name;
    firm.Address = setup.Address;
    firm.JustAddress = setup.JustAddress;
    firm.ZipCode = setup.ZipCode;
    firm.Phone1 = setup.Phone1;
    firm.Phone2 = setup.Phone2;
    firm.Phone3 = setup.Phone3;
    firm.Fax = setup.Fax;
    firm.EMail = setup.EMail;
    firm.Internet = setup.Internet;
    firm.INN = setup.INN;
    firm.Account = setup.Account;
    firm.Director = setup.Director;
    firm.BookKeeper = setup.BookKeeper;
    firm.ReportLogo = setup.ReportLogo;
    return firm;
}

}  // namespace dvk
