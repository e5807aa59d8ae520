/*
 * Gives the camera record zeroed numbers at creation, copying field by field, and one place where
 * heap records are freed.
 */
#include "DeviceInfo.h"

DeviceInfo::DeviceInfo()
    : flag(0), http10Time(0), http11Time(0), http10Length(0), http11Length(0)
{
}

// The copy constructor and the assignment below list the fields by hand; a new field has to be
// added to both, or copies silently lose it.
DeviceInfo::DeviceInfo(const DeviceInfo& other)
    : flag(other.flag),
      vendor(other.vendor),
      model(other.model),
      matchedModel(other.matchedModel),
      address(other.address),
      mac(other.mac),
      spare1(other.spare1),
      spare2(other.spare2),
      spare3(other.spare3),
      http10Time(other.http10Time),
      http11Time(other.http11Time),
      http10Length(other.http10Length),
      http11Length(other.http11Length)
{
}

DeviceInfo& DeviceInfo::operator=(const DeviceInfo& other)
{
    if (this != &other) {
        flag = other.flag;
        vendor = other.vendor;
        model = other.model;
        matchedModel = other.matchedModel;
        address = other.address;
        mac = other.mac;
        spare1 = other.spare1;
        spare2 = other.spare2;
        spare3 = other.spare3;
        http10Time = other.http10Time;
        http11Time = other.http11Time;
        http10Length = other.http10Length;
        http11Length = other.http11Length;
    }
    return *this;
}

DeviceInfo::~DeviceInfo()
{
}

// Deleting a null pointer does nothing, so callers need no test.
void DeleteDeviceInfo(DeviceInfo* info)
{
    delete info;
}
